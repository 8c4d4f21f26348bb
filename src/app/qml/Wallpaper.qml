import QtQuick
import Tarnel

// The theme's wallpaper layer: a gradient (moving with its motion), a pattern in the accent, or
// the theme's picture, drawn at the wallpaper strength and clipped to its area. Only the chosen
// layer is created: each paints a picture of the whole area, even hidden.
Item {
    id: root

    readonly property var look: Theme.look

    clip: true
    opacity: look.wallpaperStrength

    Loader {
        anchors.fill: parent
        active: root.look.wallpaper === "gradient"
        sourceComponent: WallpaperGradient {
            look: root.look // qmllint disable unqualified
        }
    }
    Loader {
        anchors.fill: parent
        active: root.look.wallpaper === "pattern"
        sourceComponent: PatternLayer {
            pattern: root.look.pattern // qmllint disable unqualified
            color: Theme.colors.accent
        }
    }
    Loader {
        anchors.fill: parent
        active: root.look.wallpaper === "picture"
        sourceComponent: PictureLayer {
            picture: Theme.picture
            fit: root.look.pictureFit // qmllint disable unqualified
        }
    }
}
