import QtQuick
import QtQuick.Templates as T
import Tarnel

// An on/off switch followed by its title: a capsule in the button colour when on, with a white knob
// that slides across. Tab reaches it and Space flips it; screen readers see an ordinary switch.
T.Switch {
    id: root
    // A click leaves the keyboard where it was; Tab reaches it.
    focusPolicy: Qt.TabFocus

    // The title in semibold, for a switch that heads a pane of its own.
    property bool strong: false

    readonly property bool hovering: hovered && enabled
    readonly property int springMs: (Theme.revision, Theme.motion(220))

    font: Theme.font
    spacing: 8
    padding: 0
    hoverEnabled: true
    opacity: enabled ? 1 : 0.45
    implicitWidth: indicator.width + (text !== "" ? spacing + contentItem.implicitWidth : 0)
    implicitHeight: Math.max(indicator.height, contentItem.implicitHeight)

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked

    indicator: Item {
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 18
        ThemeShape {
            anchors.fill: parent
            shape: "capsule"
            fill: root.checked ? Theme.colors.button : (Theme.colorRevision, Theme.primary(root.hovering ? 0.2 : 0.14))
        }
        ThemeShape {
            anchors.fill: parent
            shape: "capsule"
            stroke: root.checked ? Theme.alpha(Theme.colors.buttonText, 0.12) : Theme.primary(Theme.increased ? 0.6 : 0.28)
        }
        ThemeShape {
            width: 14
            height: 14
            y: 2
            x: root.checked ? parent.width - width - 2 : 2
            shape: "circle"
            fill: "white"
            Behavior on x {
                enabled: !Theme.reduceMotion
                NumberAnimation { duration: root.springMs; easing.type: Easing.OutQuad }
            }
        }
    }

    contentItem: ThemeText {
        leftPadding: root.indicator.width + root.spacing
        text: root.text
        size: 13
        weight: root.strong ? "semibold" : ""
        verticalAlignment: Text.AlignVCenter
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1
    }
    FocusRing { control: root }
}
