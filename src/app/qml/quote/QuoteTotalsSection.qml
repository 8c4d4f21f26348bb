import QtQuick
import Tarnel

// The totals card: what the quote comes to, row by row, each amount worded by the quote.
Card {
    id: root

    required property AppModel model
    required property QuoteModel quote

    tint: Theme.colors.accent
    implicitHeight: rows.implicitHeight + 30

    QuoteTotalsView {
        id: totals
        quote: root.quote
    }

    Column {
        id: rows
        x: 15
        y: 15
        width: root.width - 30
        spacing: 9

        TotalRow {
            objectName: "subtotalRow"
            width: parent.width
            label: "Subtotal"
            value: totals.subtotal
        }
        TotalRow {
            objectName: "discountRow"
            visible: totals.discount !== ""
            width: parent.width
            label: "Discount"
            value: totals.discount
        }
        TotalRow {
            objectName: "taxRow"
            width: parent.width
            label: totals.taxLabel
            value: totals.tax
        }
        TotalRow {
            objectName: "shippingRow"
            width: parent.width
            label: "Shipping"
            value: totals.shipping
        }
        TotalRow {
            objectName: "assemblyRow"
            visible: totals.assembly !== ""
            width: parent.width
            label: "Assembly · picture only"
            value: totals.assembly
        }
        PaneDivider {
            vertical: false
            width: parent.width
        }
        Item {
            width: parent.width
            height: totalValue.implicitHeight
            SectionLabel {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                label: "Estimated total"
            }
            ThemeText {
                id: totalValue
                objectName: "estimatedTotal"
                anchors.right: parent.right
                text: totals.total
                size: 24
                weight: "semibold"
                design: "rounded"
                color: Theme.colors.accent
            }
        }
    }
}
