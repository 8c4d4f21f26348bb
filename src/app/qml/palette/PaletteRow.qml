import QtQuick
import Tarnel

// One command of the palette: its symbol, title, the in-use mark, the shortcut and the chevron of a
// family. A click picks it; every hover event over it is reported.
SelectableRow {
    id: root

    required property string commandID
    required property string title
    required property string symbol
    required property string shortcut
    required property bool inUse
    required property bool opens
    required property string spoken
    property bool highlighted: false

    signal picked()
    // The pointer moved over the row, or the row moved under it: the view tells the two apart.
    signal hovered()

    selected: highlighted
    marked: false
    // The pointer marks a row by moving the highlight there, never by a hover wash of its own.
    showsHover: false
    implicitHeight: Math.max(40, line.implicitHeight + 14)
    height: implicitHeight

    Accessible.role: Accessible.ListItem
    Accessible.name: spoken
    Accessible.selected: highlighted
    Accessible.onPressAction: root.picked()

    Row {
        id: line
        x: 10
        width: root.width - 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Item {
            width: 20
            height: 16
            anchors.verticalCenter: parent.verticalCenter
            SymbolIcon {
                anchors.centerIn: parent
                name: root.symbol
                size: 16
                color: root.highlighted ? Theme.colors.accent : Theme.colors.secondaryText
            }
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, line.width - 30 - trailing.width - 18)
            text: root.title
            size: 14
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Row {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.inUse
                name: "checkmark"
                size: 13
                color: Theme.colors.accent
                Accessible.name: "In use"
            }
            KeyHint {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.shortcut !== ""
                keys: root.shortcut
            }
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.opens
                name: "chevron.right"
                size: 12
                color: Theme.colors.secondaryText
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onClicked: root.picked()
    }
    HoverHandler {
        onPointChanged: root.hovered()
    }
}
