import QtQuick
import Tarnel

// One line of a record: name, SKU, description, the quantity, rate and total, and the stock of
// its catalog item. A line whose item is in the catalog has the quick look and the item actions.
Card {
    id: root

    required property AppModel model
    property var line: ({})
    property bool showsStock: false

    readonly property var item: model.lookup.documentLineItem(line.itemID || "", line.sku || "")
    readonly property var stock: showsStock ? model.lookup.documentLineStock(line.itemID || "", line.sku || "", line.unit || "")
                                            : ({})
    readonly property bool known: item !== undefined && item !== null

    radius: 10
    implicitHeight: column.implicitHeight

    LineItemActions {
        anchors.fill: parent
        model: root.model
        key: root.line.key || ""
        item: root.known ? root.item : null
        opener: lookButton
    }

    Column {
        id: column
        x: 12
        width: root.width - 24 - (root.known ? 28 : 0)
        topPadding: 12
        bottomPadding: 12
        spacing: 6
        ThemeText {
            width: parent.width
            visible: text !== ""
            text: root.line.name || ""
            size: 13
            weight: "medium"
            wrapMode: Text.Wrap
        }
        Text {
            visible: text !== ""
            text: root.line.sku || ""
            textFormat: Text.PlainText
            font: (Theme.revision, Theme.fontOf(11, "", "monospaced"))
            color: Theme.colors.secondaryText
        }
        ThemeText {
            width: parent.width
            visible: text !== ""
            text: root.line.description || ""
            size: 12
            wrapMode: Text.Wrap
        }
        Flow {
            width: parent.width
            spacing: 16
            Repeater {
                model: root.line.figures || []
                delegate: ThemeText {
                    required property string modelData
                    text: modelData
                    size: 11
                    color: Theme.colors.secondaryText
                }
            }
            ThemeText {
                id: stockText
                objectName: "lineStock"
                visible: root.stock.label !== undefined
                text: root.stock.label || ""
                size: 11
                color: root.stock.isOut === true ? Theme.colors.warning : Theme.colors.secondaryText
                HoverHandler { id: stockHover }
                HelpTip { text: root.stock.help || ""; visible: stockHover.hovered && text !== "" }
            }
        }
    }
    QuickLookButton {
        id: lookButton
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 4
        visible: root.known
        model: root.model
        key: root.line.key || ""
    }
}
