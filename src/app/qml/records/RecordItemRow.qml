import QtQuick
import Tarnel

// One item line of a record in the line editor: the item button, description, quantity and rate,
// the estimated amount, the quick look, move and remove, the stock of its item and, while open,
// the line's catalog search.
Column {
    id: root

    required property AppModel model
    required property RecordLineList lines
    required property bool locked
    // The line editor's open search: this line's while `searching`.
    required property bool searching
    required property string query

    required property string lineID
    required property string sku
    required property string name
    required property string description
    required property string quantity
    required property string rate
    required property string unit
    required property string itemID
    required property string stockItemID
    required property string amountText
    required property bool canMoveUp
    required property bool canMoveDown
    required property bool canRemove

    signal itemButtonClicked()
    signal queryEdited(string text)
    signal searchClosed()
    signal removed()

    // The line's key for the pointer, the quick look and the item actions.
    readonly property string key: "edit:" + lineID
    // Read again when the catalog changes (a sync brings new items and stock).
    readonly property var item: (model.lastSync, model.lookup.documentLineItem(itemID, sku))
    readonly property bool known: item !== undefined && item !== null
    readonly property var stock: lines.showsLineStock ? (model.lastSync, model.lookup.documentLineStock(stockItemID, sku, unit))
                                                      : ({})
    readonly property real descriptionWidth: width - 130 - 64 - 90 - 84 - 96 - 5 * 8

    spacing: 4

    Item {
        width: root.width
        implicitHeight: fields.implicitHeight

        LineItemActions {
            anchors.fill: parent
            model: root.model
            key: root.key
            item: root.known ? root.item : null
            canOpen: false
            opener: lookButton
        }

        Row {
            id: fields
            spacing: 8

            RecordItemButton {
                objectName: "itemButton"
                width: 130
                sku: root.sku
                name: root.name
                enabled: !root.locked
                onClicked: root.itemButtonClicked()
            }
            RecordLineField {
                objectName: "descriptionField"
                width: root.descriptionWidth
                lines: root.lines
                lineID: root.lineID
                field: "description"
                value: root.description
                label: "Description"
                vertical: true
                enabled: !root.locked
            }
            RecordLineField {
                objectName: "quantityField"
                width: 64
                lines: root.lines
                lineID: root.lineID
                field: "quantity"
                value: root.quantity
                label: "Qty"
                enabled: !root.locked
            }
            RecordLineField {
                objectName: "rateField"
                width: 90
                lines: root.lines
                lineID: root.lineID
                field: "rate"
                value: root.rate
                label: "Rate"
                enabled: !root.locked
            }
            ThemeText {
                objectName: "lineAmount"
                width: 84
                height: 22
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
                text: root.amountText
                size: 11.5
                color: Theme.colors.secondaryText
                elide: Text.ElideLeft
            }
            Row {
                width: 96
                spacing: 4
                Item {
                    width: 20
                    height: 20
                    QuickLookButton {
                        id: lookButton
                        objectName: "quickLookButton"
                        visible: root.known
                        hitSize: 20
                        symbolSize: 13
                        model: root.model
                        key: root.key
                    }
                }
                RecordLineButtons {
                    lines: root.lines
                    lineID: root.lineID
                    canMoveUp: root.canMoveUp
                    canMoveDown: root.canMoveDown
                    canRemove: root.canRemove
                    locked: root.locked
                    onRemoved: root.removed()
                }
            }
        }
    }

    ThemeText {
        id: stockText
        objectName: "lineStock"
        visible: root.lines.showsLineStock && root.stock.label !== undefined
        text: root.stock.label || ""
        size: 10.5
        color: root.stock.isOut === true ? Theme.colors.warning : Theme.colors.secondaryText
        HoverHandler { id: stockHover }
        HelpTip { text: root.stock.help || ""; visible: stockHover.hovered && text !== "" }
    }

    // qmllint disable unqualified
    Loader {
        objectName: "lineSearch"
        active: root.searching
        width: root.width
        sourceComponent: RecordCatalogSearch {
            lines: root.lines
            query: root.query
            enabled: !root.locked
            onQueryEdited: (text) => root.queryEdited(text)
            onChosen: (item) => {
                root.lines.pick(item, root.lineID)
                root.searchClosed()
            }
            onClosed: root.searchClosed()
        }
    }
    // qmllint enable unqualified
}
