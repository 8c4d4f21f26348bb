import QtQuick
import Tarnel

// One matched line of the review: include box, mark, item and source line, note, suggestion,
// line menu, quantity and line total; under it the chips, the row's item search and its split
// editor when they are open. Its texts take the fonts the review works out once for all rows.
Column {
    id: root

    required property CabinetListSheet sheet
    required property cabinetListRow row
    required property ListMarks marks
    required property ListRowLook look

    readonly property int index: row.index
    readonly property color tint: marks.color(row.mark)
    readonly property bool searching: sheet.searchRow === index && row.searchable
    readonly property bool splitting: sheet.splitRow === index

    spacing: 7
    topPadding: 9
    bottomPadding: 9
    opacity: row.included ? 1 : 0.55

    Row {
        id: mainLine
        width: root.width
        spacing: 10

        ThemedCheckbox {
            id: include
            objectName: "include-" + root.index
            checked: root.row.included
            onToggled: root.sheet.setIncluded(root.index, checked)
            Accessible.name: "Include this line"
            HoverTip { text: "Include this line"; hovered: include.hovered }
        }
        SymbolIcon {
            name: root.marks.symbol(root.row.mark)
            color: root.tint
            size: 16
        }
        Column {
            // What the menu, the quantity, the total and the space of at least 8 before them leave.
            width: mainLine.width - x - menu.width - quantity.width - total.width - 4 * mainLine.spacing - 8
            spacing: 3
            Row {
                spacing: 6
                width: parent.width
                Text {
                    visible: root.row.sku !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.row.sku
                    textFormat: Text.PlainText
                    font: root.look.code
                    color: Theme.colors.text
                    lineHeightMode: Text.FixedHeight
                    lineHeight: root.look.codeLine
                }
                Text {
                    visible: root.row.sku !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - x - markChip.width - 6)
                    text: root.row.name
                    textFormat: Text.PlainText
                    font: root.look.small
                    lineHeightMode: Text.FixedHeight
                    lineHeight: root.look.smallLine
                    color: Theme.colors.secondaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    visible: root.row.sku === ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Pick an item"
                    textFormat: Text.PlainText
                    font: root.look.strong
                    lineHeightMode: Text.FixedHeight
                    lineHeight: root.look.strongLine
                    color: root.tint
                }
                MarkChip {
                    id: markChip
                    objectName: "mark-" + root.index
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.row.markTitle
                    tint: root.tint
                }
            }
            Text {
                width: parent.width
                text: root.row.source
                textFormat: Text.PlainText
                font: root.look.small
                lineHeightMode: Text.FixedHeight
                lineHeight: root.look.smallLine
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                visible: root.row.note !== ""
                width: parent.width
                text: root.row.note
                textFormat: Text.PlainText
                font: root.look.small
                lineHeightMode: Text.FixedHeight
                lineHeight: root.look.smallLine
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            // Made only for a row the AI suggested splitting or joining.
            Loader {
                active: root.row.suggestionKind !== ""
                visible: active
                sourceComponent: SecondaryButton {
                    id: suggestion
                    objectName: "suggestion-" + root.index  // qmllint disable unqualified
                    small: true
                    text: root.row.suggestion  // qmllint disable unqualified
                    font.pixelSize: 11
                    onClicked: root.row.suggestionKind === "split" ? root.sheet.splitAsSuggested(root.index)  // qmllint disable unqualified
                                                                   : root.sheet.join(root.index)  // qmllint disable unqualified
                    HoverTip {
                        text: root.row.suggestionKind === "split" ? "Put each item on its own line and match them again"  // qmllint disable unqualified
                                                                  : "Put the next line on this one and match it again"
                        hovered: suggestion.hovered
                    }
                }
            }
        }
        Item { width: 8; height: 1 }
        LineMenu {
            id: menu
            objectName: "lineMenu-" + root.index
            line: root.row.line
            joinEntry: root.row.joinEntry
            onSplitChosen: root.sheet.openSplit(root.index)
            onJoinChosen: root.sheet.join(root.index)
        }
        ThemedField {
            id: quantity
            objectName: "quantity-" + root.index
            width: 52
            implicitWidth: 52
            horizontalAlignment: TextInput.AlignRight
            placeholderText: "Qty"
            text: root.row.quantity
            Accessible.name: "Quantity for line " + root.row.line
            onEditingFinished: {
                if (text === root.row.quantity)
                    return
                root.sheet.setQuantityText(root.index, text)
                // A quantity the list refused shows the row's own again.
                text = Qt.binding(() => root.row.quantity)
            }
        }
        Text {
            id: total
            width: 90
            horizontalAlignment: Text.AlignRight
            text: root.row.total
            textFormat: Text.PlainText
            font: root.look.amount
            color: Theme.colors.text
            lineHeightMode: Text.FixedHeight
            lineHeight: root.look.amountLine
        }
    }

    // Made only for a row left to pick: a matched row offers nothing to choose.
    Loader {
        x: 52
        width: root.width - 52
        active: root.row.searchable
        visible: active
        sourceComponent: FlowLayout {
            objectName: "chips-" + root.index  // qmllint disable unqualified
            availableWidth: root.width - 52  // qmllint disable unqualified
            Repeater {
                model: root.row.chips  // qmllint disable unqualified
                ItemChip {
                    required property int index
                    required property var modelData
                    readonly property cabinetListChip chip: modelData
                    objectName: "chip-" + root.index + "-" + index  // qmllint disable unqualified
                    label: chip.label
                    chosen: chip.chosen
                    help: chip.help
                    onClicked: root.sheet.chooseChip(root.index, index)  // qmllint disable unqualified
                }
            }
            SecondaryButton {
                objectName: "search-" + root.index  // qmllint disable unqualified
                small: true
                text: "Search…"
                onClicked: root.sheet.openSearch(root.index)  // qmllint disable unqualified
            }
        }
    }

    // Made only while open: a list of thousands makes a row for each line scrolled to.
    Loader {
        x: 52
        width: root.width - 52
        active: root.searching
        visible: active
        sourceComponent: ItemSearch {
            objectName: "itemSearch"
            sheet: root.sheet  // qmllint disable unqualified
        }
    }
    Loader {
        x: 52
        width: root.width - 52
        active: root.splitting
        visible: active
        sourceComponent: SplitEditor {
            objectName: "splitEditor"
            sheet: root.sheet  // qmllint disable unqualified
        }
    }
}
