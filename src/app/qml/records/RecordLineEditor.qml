import QtQuick
import Tarnel

// The lines of the record being edited: item lines with their sections and subtotals, or, for a
// retainer invoice, lines of a description and an amount. Every field and button is one of the
// editor's line operations; the only state here is which catalog search is open and its text.
Column {
    id: root

    required property AppModel model
    required property RecordEditModel edit
    // The sheet's form lock: every control here is disabled while it holds.
    required property bool locked
    // The sheet's charges fields, placed after the item lines while the form has charges.
    property Component charges: null

    // The line whose catalog search is open; empty for none.
    property string searchingLine: ""
    property bool addingLine: false
    property string query: ""

    readonly property RecordLineList lines: edit.lines
    readonly property real descriptionWidth: width - 130 - 64 - 90 - 84 - 96 - 5 * 8

    function toggleSearch(lineID) {
        searchingLine = searchingLine === lineID ? "" : lineID
        addingLine = false
        query = ""
    }
    function openAddSearch() {
        addingLine = true
        searchingLine = ""
        query = ""
    }
    function closeSearch() {
        searchingLine = ""
        addingLine = false
    }

    spacing: 8

    SectionLabel {
        label: "Lines"
    }

    // The column header of the item list.
    Row {
        visible: root.lines.linesHaveItems
        spacing: 8
        RecordColumnTitle { width: 130; text: "SKU" }
        RecordColumnTitle { width: root.descriptionWidth; text: "Description" }
        RecordColumnTitle { width: 64; text: "Qty" }
        RecordColumnTitle { width: 90; text: "Rate" }
        RecordColumnTitle { width: 84; text: "Amount"; horizontalAlignment: Text.AlignRight }
        Item { width: 96; height: 1 }
    }
    // The column header of the amount list.
    Row {
        visible: !root.lines.linesHaveItems
        spacing: 8
        RecordColumnTitle { width: root.width - 110 - 20 - 16; text: "Description" }
        RecordColumnTitle { width: 110; text: "Amount" }
        Item { width: 20; height: 1 }
    }

    // The rows are drawn by components inside each delegate, which read the editor's ids.
    // qmllint disable unqualified
    Repeater {
        model: root.lines
        delegate: Loader {
            id: line
            required property string lineID
            required property string sku
            required property string name
            required property string description
            required property string quantity
            required property string rate
            required property string unit
            required property string itemID
            required property string stockItemID
            required property bool isSection
            required property bool isSubtotal
            required property string amountText
            required property bool canMoveUp
            required property bool canMoveDown
            required property bool canRemove

            objectName: "line_" + lineID
            width: root.width
            sourceComponent: !root.lines.linesHaveItems ? amountRow : (isSection ? sectionRow : itemRow)

            Component {
                id: itemRow
                RecordItemRow {
                    model: root.model
                    lines: root.lines
                    locked: root.locked
                    searching: root.searchingLine === line.lineID
                    query: root.query
                    lineID: line.lineID
                    sku: line.sku
                    name: line.name
                    description: line.description
                    quantity: line.quantity
                    rate: line.rate
                    unit: line.unit
                    itemID: line.itemID
                    stockItemID: line.stockItemID
                    amountText: line.amountText
                    canMoveUp: line.canMoveUp
                    canMoveDown: line.canMoveDown
                    canRemove: line.canRemove
                    onItemButtonClicked: root.toggleSearch(line.lineID)
                    onQueryEdited: (text) => root.query = text
                    onSearchClosed: root.closeSearch()
                    onRemoved: if (root.searchingLine === line.lineID) root.searchingLine = ""
                }
            }
            Component {
                id: sectionRow
                RecordSectionRow {
                    lines: root.lines
                    locked: root.locked
                    lineID: line.lineID
                    name: line.name
                    description: line.description
                    isSubtotal: line.isSubtotal
                    canMoveUp: line.canMoveUp
                    canMoveDown: line.canMoveDown
                }
            }
            Component {
                id: amountRow
                RecordAmountRow {
                    lines: root.lines
                    locked: root.locked
                    lineID: line.lineID
                    description: line.description
                    rate: line.rate
                    canRemove: root.lines.count >= 2
                }
            }
        }
    }

    // The add row of the item list, or the add-line search in its place.
    Row {
        objectName: "addRow"
        visible: root.lines.linesHaveItems && !root.addingLine
        spacing: 16
        RecordAddButton {
            objectName: "addLine"
            text: "Add line…"
            symbol: "plus.circle"
            help: "Add an item from Tarnel's catalog at its catalog rate"
            enabled: !root.locked && root.lines.canAdd
            onClicked: root.openAddSearch()
        }
        RecordAddButton {
            objectName: "addSection"
            text: "Add section"
            symbol: "text.badge.plus"
            help: "Add a section header, then move it above the lines it heads"
            enabled: !root.locked && root.lines.canAdd
            onClicked: root.lines.addSection(false)
        }
        RecordAddButton {
            objectName: "addSubtotal"
            text: "Add subtotal"
            symbol: "sum"
            help: "Add a subtotal of the lines above it"
            enabled: !root.locked && root.lines.canAdd
            onClicked: root.lines.addSection(true)
        }
    }
    Loader {
        objectName: "addSearch"
        active: root.lines.linesHaveItems && root.addingLine
        visible: active
        width: root.width
        sourceComponent: RecordCatalogSearch {
            lines: root.lines
            query: root.query
            enabled: !root.locked
            onQueryEdited: (text) => root.query = text
            onChosen: (item) => {
                root.lines.addItem(item)
                root.addingLine = false
            }
            onClosed: root.closeSearch()
        }
    }

    // qmllint enable unqualified

    RecordAddButton {
        objectName: "addAmountLine"
        visible: !root.lines.linesHaveItems
        text: "Add line"
        symbol: "plus.circle"
        help: "Add a line with a description and an amount"
        enabled: !root.locked && root.lines.canAdd
        onClicked: root.lines.addAmountLine()
    }

    // The charges close the item list; a record whose charges can't be changed says why instead.
    Loader {
        objectName: "charges"
        active: root.lines.linesHaveItems && root.lines.hasCharges && root.charges !== null
        visible: active
        width: root.width
        sourceComponent: root.charges
    }
    ThemeText {
        objectName: "chargesBlocked"
        visible: root.lines.linesHaveItems && !root.lines.hasCharges && text !== ""
        width: root.width
        text: root.lines.chargesBlocked
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
}
