import QtQuick
import Tarnel

// A small progress indicator: an arc turning once a second (standing still under reduce motion).
Item {
    id: root

    property real size: 16
    property color color: Theme.colors.secondaryText
    property bool running: visible

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Animation

    ThemeShape {
        anchors.fill: parent
        shape: "circle"
        stroke: Theme.alpha(root.color, 0.25)
        strokeWidth: Math.max(1.5, root.size / 9)
    }
    Item {
        id: arc
        anchors.fill: parent
        ThemeShape {
            x: parent.width / 2 - width / 2
            y: 0
            width: Math.max(2, root.size / 7)
            height: root.size / 2.6
            shape: "capsule"
            fill: root.color
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.running && !Theme.reduceMotion
        }
    }
}
