import QtQuick
import QtQuick.Templates as T
import Tarnel

// A horizontal slider: a thin track filled in the accent colour up to a round knob. Tab or a click
// gives it the keys, the arrow keys move it one step; `spokenValue` is what screen readers say for
// its value. Its ring shows after a click too: a slider has no cursor, and the ring is what tells
// the user the arrows now move it.
T.Slider {
    id: root
    focusPolicy: Qt.StrongFocus

    property string title
    property string spokenValue: ""

    readonly property bool hovering: hovered && enabled

    implicitWidth: 140
    implicitHeight: 18
    padding: 0
    hoverEnabled: true
    opacity: enabled ? 1 : 0.45

    Accessible.role: Accessible.Slider
    Accessible.name: title
    Accessible.description: spokenValue

    background: Item {
        x: root.leftPadding
        y: root.topPadding
        width: root.availableWidth
        height: root.availableHeight
        ThemeShape {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 4
            shape: "capsule"
            fill: (Theme.colorRevision, Theme.primary(root.hovering ? 0.2 : 0.14))
        }
        ThemeShape {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(4, root.visualPosition * parent.width)
            height: 4
            shape: "capsule"
            fill: Theme.colors.accent
        }
    }

    handle: Item {
        x: root.leftPadding + root.visualPosition * (root.availableWidth - width)
        y: root.topPadding + (root.availableHeight - height) / 2
        width: 16
        height: 16
        SoftShadow {
            anchors.fill: parent
            anchors.margins: -margin
            margin: 4
            radius: 8
            blur: 1.5
            offsetY: 0.5
            color: Qt.rgba(0, 0, 0, 0.3)
        }
        ThemeShape {
            anchors.fill: parent
            shape: "circle"
            fill: "white"
            stroke: Theme.primary(Theme.increased ? 0.6 : 0.2)
        }
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            anchors.margins: -3
            radius: width / 2
            color: "transparent"
            border.color: Theme.colors.accent
            border.width: 2
            visible: root.activeFocus
        }
    }
}
