import QtQuick
import QtQuick.Templates as T
import Tarnel

// The microphone of the describe sheet: starts dictation, or ends it while it runs. A ring around
// it follows the input level while dictation is active. Without a capture device it is disabled and
// its help says why, so the help stays readable on the disabled button.
Item {
    id: root

    required property Dictation dictation
    // Whether the sheet lets dictation start now; a missing microphone is checked here.
    property bool allowed: true

    signal toggled()

    readonly property bool active: root.dictation.isActive
    readonly property string help: root.active ? "Done dictating"
                                               : (!root.dictation.available ? root.dictation.unavailableReason
                                                                            : "Dictate the description. Speech is recognized on this computer; nothing is sent.")

    implicitWidth: 34
    implicitHeight: 34

    T.AbstractButton {
        id: button
        objectName: "microphone"
        anchors.fill: parent
        // Clicks leave the keyboard in the box being dictated into; Tab reaches it.
        focusPolicy: Qt.TabFocus
        enabled: root.allowed && root.dictation.available
        hoverEnabled: true
        opacity: enabled ? 1 : 0.4
        property string help: root.help
        Accessible.role: Accessible.Button
        Accessible.name: root.active ? "Done dictating" : "Dictate"
        Accessible.description: root.help
        onClicked: root.toggled()

        contentItem: Item {
            Rectangle {
                objectName: "microphoneRing"
                anchors.centerIn: parent
                width: 30
                height: 30
                radius: 15
                color: "transparent"
                border.color: Theme.colors.accent
                border.width: root.dictation.level * 4 + 2
                opacity: root.active ? root.dictation.level * 0.65 + 0.35 : 0
            }
            SwapSymbol {
                anchors.centerIn: parent
                systemName: root.active ? "mic.fill" : "mic"
                size: 17
                color: root.active ? Theme.colors.accent : Theme.colors.text
            }
        }
        background: ThemeShape {
            radius: (Theme.cornerRevision, Theme.radius(7))
            fill: button.pressed ? (Theme.colorRevision, Theme.primary(0.1)) : (button.hovered && button.enabled ? (Theme.colorRevision, Theme.primary(0.06)) : "transparent")
        }
        FocusRing { control: button }
    }

    HoverHandler {
        id: hover
    }

    HelpTip {
        text: root.help
        visible: hover.hovered
    }
}
