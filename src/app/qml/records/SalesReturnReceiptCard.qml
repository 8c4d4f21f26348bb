pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// One receipt of a sales return: its number, when it was received, its notes and what it received
// of every line of the return, each field writing into the form's entry for the receipt.
Rectangle {
    id: root

    required property SalesReturnEditModel edit
    // A row of the model's `receiptRows`.
    required property var receipt
    property bool locked

    implicitHeight: column.implicitHeight + 20
    radius: 8
    // A light tint would lift the dark ground until the secondary texts on it read under 4.5:1.
    color: Theme.dark ? Qt.rgba(0, 0, 0, 0.1) : Theme.primary(0.03)
    border.width: 1
    border.color: (Theme.colorRevision, Theme.primary(0.12))

    Column {
        id: column
        x: 10
        y: 10
        width: root.width - 20
        spacing: 6

        Row {
            width: parent.width
            spacing: 10
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                size: 12
                weight: "medium"
                design: "monospaced"
                elide: Text.ElideRight
                text: root.receipt.label
            }
            RecordLabeledField {
                width: 130
                label: "Received on"
                prompt: "YYYY-MM-DD"
                text: root.receipt.date
                locked: root.locked
                onEdited: text => root.edit.setReceiptField(root.receipt.receiptID, "date", text)
            }
            RecordLabeledField {
                width: parent.width - 260 - 2 * parent.spacing
                label: "Notes"
                text: root.receipt.notes
                locked: root.locked
                onEdited: text => root.edit.setReceiptField(root.receipt.receiptID, "notes", text)
            }
        }

        Repeater {
            model: root.receipt.lines.length
            delegate: Item {
                id: row
                required property int index
                readonly property var line: root.receipt.lines[index] ?? ({lineID: "", label: "", was: "", quantity: "", spoken: ""})
                width: column.width
                height: receivedField.implicitHeight
                ThemeText {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - wasText.width - receivedField.width - 16
                    size: 11.5
                    color: Theme.colors.secondaryText
                    elide: Text.ElideRight
                    text: row.line.label
                }
                ThemeText {
                    id: wasText
                    anchors.right: receivedField.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    size: 11
                    color: Theme.colors.secondaryText
                    text: row.line.was
                }
                ThemedField {
                    id: receivedField
                    objectName: "received_" + root.receipt.receiptID + "_" + row.line.lineID
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 80
                    enabled: !root.locked
                    text: row.line.quantity
                    Accessible.name: row.line.spoken
                    onTextEdited: root.edit.setReceived(root.receipt.receiptID, row.line.lineID, text)
                }
            }
        }
    }
}
