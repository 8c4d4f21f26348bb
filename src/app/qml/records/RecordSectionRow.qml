import QtQuick
import Tarnel

// A section header or subtotal among a record's item lines: its kind, its name and description,
// move and remove. A section can always be removed, even when it is the only line.
Row {
    id: root

    required property RecordLineList lines
    required property bool locked
    required property string lineID
    required property string name
    required property string description
    required property bool isSubtotal
    required property bool canMoveUp
    required property bool canMoveDown

    readonly property string label: isSubtotal ? "Subtotal" : "Section"

    spacing: 8
    topPadding: 2
    bottomPadding: 2

    ThemeText {
        objectName: "sectionKind"
        width: 130
        topPadding: 4
        text: root.label
        size: 10.5
        weight: "medium"
        color: Theme.colors.secondaryText
    }
    RecordLineField {
        objectName: "sectionName"
        width: 220
        lines: root.lines
        lineID: root.lineID
        field: "name"
        value: root.name
        label: root.isSubtotal ? "Subtotal name" : "Section name"
        enabled: !root.locked
    }
    RecordLineField {
        objectName: "descriptionField"
        width: root.width - 130 - 220 - 96 - 3 * 8
        lines: root.lines
        lineID: root.lineID
        field: "description"
        value: root.description
        label: "Description"
        vertical: true
        enabled: !root.locked
    }
    Row {
        width: 96
        layoutDirection: Qt.RightToLeft
        RecordLineButtons {
            lines: root.lines
            lineID: root.lineID
            canMoveUp: root.canMoveUp
            canMoveDown: root.canMoveDown
            canRemove: true
            locked: root.locked
            removeHelp: "Remove this " + (root.isSubtotal ? "subtotal" : "section header")
        }
    }
}
