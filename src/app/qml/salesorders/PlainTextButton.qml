import QtQuick
import QtQuick.Templates as T
import Tarnel

// A text button without chrome, in the given colour and size: the carousel's arrows, "Add",
// "Change", "Same as billing" and the acknowledgement's undo.
T.AbstractButton {
    id: root
    // A click leaves the keyboard where it was; Tab reaches it.
    focusPolicy: Qt.TabFocus

    property real size: 12
    property color color: Theme.colors.accent
    property string weight: ""

    leftPadding: 3
    rightPadding: 3
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(20, implicitContentHeight + 4)
    opacity: enabled ? 1 : 0.45
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: ThemeText {
        text: root.text
        size: root.size
        weight: root.weight
        color: root.color
        underline: root.hovered && root.enabled
        verticalAlignment: Text.AlignVCenter
    }
    background: null

    FocusRing { control: root }
}
