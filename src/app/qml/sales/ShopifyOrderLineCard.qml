import QtQuick
import Tarnel

// One payment or refund of an order: its title, amount, Books state and date, and the server's
// note in the warning tint. Not clickable.
Card {
    id: root

    required property var line

    radius: 8
    implicitHeight: column.implicitHeight + 16
    Accessible.name: line.title + ", " + line.amount + ", " + line.label

    Column {
        id: column
        x: 12
        y: 8
        width: parent.width - 24
        spacing: 4
        Item {
            width: parent.width
            implicitHeight: Math.max(title.implicitHeight, facts.implicitHeight)
            ThemeText {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: root.line.title
                size: 12.5
            }
            Row {
                id: facts
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.line.amount
                    size: 12.5
                    design: "monospaced"
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.line.label
                    size: 11.5
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.line.at !== ""
                    text: root.line.at
                    size: 11
                    color: (Theme.colorRevision, Theme.primary(0.7)) // secondary, kept readable on the card's fill
                }
            }
        }
        TextEdit {
            width: parent.width
            visible: root.line.note !== ""
            text: root.line.note
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            color: Theme.colors.warning
            font: (Theme.revision, Theme.fontOf(12.5, "", ""))
        }
    }
}
