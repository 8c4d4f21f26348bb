import QtQuick
import QtQuick.Templates as T
import Tarnel

// A plain button of the line editor: its symbol and its title, in the secondary style.
T.AbstractButton {
    id: root
    // A click leaves the keyboard where it was; Tab reaches it.
    focusPolicy: Qt.TabFocus

    property string symbol
    property string help: ""

    leftPadding: 2
    rightPadding: 2
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(22, implicitContentHeight + 4)
    opacity: enabled ? 1 : 0.45
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Row {
        spacing: 5
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 14
            color: Theme.colors.accent
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            size: 12
            color: Theme.colors.text
            underline: root.hovered && root.enabled
        }
    }
    background: null

    HelpTip {
        visible: root.help !== "" && root.hovered
        text: root.help
    }
    FocusRing { control: root }
}
