import QtQuick
import Tarnel

// The theme's wallpaper layer: a gradient (moving with its motion), a pattern in the accent, or
// the theme's picture, drawn at the wallpaper strength and clipped to its area.
Item {
    id: root

    readonly property var look: Theme.look

    clip: true
    opacity: look.wallpaperStrength

    WallpaperGradient {
        anchors.fill: parent
        visible: root.look.wallpaper === "gradient"
        look: root.look
    }
    PatternLayer {
        anchors.fill: parent
        visible: root.look.wallpaper === "pattern"
        pattern: root.look.pattern
        color: Theme.colors.accent
    }
    PictureLayer {
        anchors.fill: parent
        visible: root.look.wallpaper === "picture"
        picture: root.look.wallpaper === "picture" ? Theme.picture : ""
        fit: root.look.pictureFit
    }
}
