pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// The lines of a sales return, each with what it returned as loaded and a field for what it
// returns now. Lines are never added or removed here.
Column {
    id: root

    required property SalesReturnEditModel edit
    property bool locked

    // Read once per change; the rows index it.
    readonly property var rows: edit.lineRows
    // What a row still on screen shows for a moment after its line went (as the editor closes).
    readonly property var noLine: ({lineID: "", label: "", details: "", was: "", quantity: "", unit: "", spoken: ""})

    spacing: 6

    SectionLabel {
        label: "Returned lines"
    }

    // By count, so that typing in a row's field does not make the rows anew and lose the focus.
    Repeater {
        model: root.rows.length
        delegate: Item {
            id: row
            required property int index
            readonly property var line: root.rows[index] ?? root.noLine
            width: root.width
            height: Math.max(facts.implicitHeight, quantityField.implicitHeight)
            Column {
                id: facts
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - wasText.width - quantityField.width - unitText.width - 24
                spacing: 2
                ThemeText {
                    width: parent.width
                    size: 12
                    design: "monospaced"
                    elide: Text.ElideRight
                    text: row.line.label
                }
                ThemeText {
                    objectName: "returnLineDetails"
                    width: parent.width
                    size: 11
                    color: Theme.colors.secondaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: row.line.details
                }
            }
            ThemeText {
                id: wasText
                anchors.right: quantityField.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                size: 11
                color: Theme.colors.secondaryText
                text: row.line.was
            }
            ThemedField {
                id: quantityField
                objectName: "returned_" + row.line.lineID
                anchors.right: unitText.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 80
                enabled: !root.locked
                text: row.line.quantity
                Accessible.name: row.line.spoken
                onTextEdited: root.edit.setReturned(row.line.lineID, text)
            }
            ThemeText {
                id: unitText
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                size: 11
                color: Theme.colors.secondaryText
                elide: Text.ElideRight
                text: row.line.unit
            }
        }
    }

    ThemeText {
        width: root.width
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: "Lines can't be added or removed here. To change them, use Zoho Inventory."
    }
}
