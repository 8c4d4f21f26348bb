import QtQuick
import Tarnel

// A line of a retainer invoice: its description and its amount, and a remove button.
Row {
    id: root

    required property RecordLineList lines
    required property bool locked
    required property string lineID
    required property string description
    required property string rate
    required property bool canRemove

    spacing: 8

    RecordLineField {
        objectName: "descriptionField"
        width: root.width - 110 - 20 - 2 * 8
        lines: root.lines
        lineID: root.lineID
        field: "description"
        value: root.description
        label: "Description"
        vertical: true
        enabled: !root.locked
    }
    RecordLineField {
        objectName: "amountField"
        width: 110
        lines: root.lines
        lineID: root.lineID
        field: "rate"
        value: root.rate
        label: "Amount"
        enabled: !root.locked
    }
    RecordLineButtons {
        lines: root.lines
        lineID: root.lineID
        canMoveUp: false
        canMoveDown: false
        canRemove: root.canRemove
        locked: root.locked
        moves: false
    }
}
