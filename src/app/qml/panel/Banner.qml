import QtQuick
import Tarnel

// One banner row under the mode row: a symbol and a line in the tint (the warning colour unless
// given), over a faint wash of the same colour across the whole width.
Item {
    id: root

    property string text
    property string symbol
    property color tint: Theme.colors.warning

    implicitHeight: label.implicitHeight + 14
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        color: Theme.alpha(root.tint, Theme.dark ? 0.12 : 0.09)
    }
    SymbolIcon {
        id: icon
        x: 22
        anchors.verticalCenter: parent.verticalCenter
        name: root.symbol
        color: root.tint
        size: 13
    }
    ThemeText {
        id: label
        anchors.left: icon.right
        anchors.leftMargin: 7
        anchors.right: parent.right
        anchors.rightMargin: 22
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        size: 11.5
        weight: "medium"
        color: root.tint
        wrapMode: Text.Wrap
    }
}
