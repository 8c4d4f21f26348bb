import QtQuick
import Tarnel

// A window's themed ground: the background colour, the wallpaper and the moving backdrop behind
// the content; the grain, the vignette and the pointer's spotlight above it, letting every click
// through.
// The layers a look leaves off are not created: each paints a window-sized picture, even hidden.
Item {
    id: root

    default property alias content: body.data

    readonly property var look: Theme.look
    property point pointer: Qt.point(-1, -1)
    readonly property bool hasPointer: pointer.x >= 0

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.background
    }
    Wallpaper {
        anchors.fill: parent
        visible: root.look.wallpaper !== "none"
    }
    Loader {
        anchors.fill: parent
        active: root.look.backdrop !== "none"
        sourceComponent: MovingBackdrop {
            kind: root.look.backdrop // qmllint disable unqualified
            duration: root.look.backdropDuration // qmllint disable unqualified
        }
    }

    Item {
        id: body
        anchors.fill: parent
    }

    Item {
        anchors.fill: parent
        Accessible.ignored: true

        Loader {
            anchors.fill: parent
            active: root.look.grain
            sourceComponent: Grain {}
        }
        Loader {
            anchors.fill: parent
            active: root.look.vignette
            sourceComponent: GlowLayer {
                elliptical: true
                startRadius: 0.42
                endRadius: 0.85
                color: "transparent"
                edgeColor: Qt.rgba(0, 0, 0, Theme.dark ? 0.38 : 0.16)
            }
        }
        Loader {
            active: root.look.spotlight && root.hasPointer
            width: 560
            height: 560
            x: root.pointer.x - 280
            y: root.pointer.y - 280
            sourceComponent: GlowLayer {
                centre: Qt.point(280, 280)
                startRadius: 0
                endRadius: 280
                color: Theme.dark ? Qt.rgba(1, 1, 1, 0.07) : Theme.alpha(Theme.colors.accent, 0.08)
                edgeColor: "transparent"
            }
        }
    }

    HoverHandler {
        enabled: root.look.spotlight
        onPointChanged: root.pointer = hovered ? point.position : Qt.point(-1, -1)
        onHoveredChanged: if (!hovered) root.pointer = Qt.point(-1, -1)
    }
}
