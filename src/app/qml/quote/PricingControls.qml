import QtQuick
import Tarnel

// The quote's Books price list and pre-tax discount: what the quote holds, and one quote operation
// per control.
Column {
    id: root

    required property QuoteChargesView view

    spacing: 11

    Dropdown {
        id: priceList
        objectName: "priceListMenu"
        title: "Books price list"
        options: root.view.priceListOptions
        selection: root.view.selectedPriceListID
        enabled: root.view.canEdit && !root.view.awaitsBooksItems
        onChosen: value => {
            root.view.selectPriceList(value)
            selection = Qt.binding(() => root.view.selectedPriceListID)
        }
    }

    Row {
        objectName: "pricingProgress"
        visible: root.view.isPricing
        spacing: 6
        Spinner {
            anchors.verticalCenter: parent.verticalCenter
            size: 12
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Loading Books prices…"
            size: 11
            color: Theme.colors.secondaryText
        }
    }

    Row {
        objectName: "priceListSyncHint"
        visible: root.view.priceListSyncHint !== ""
        width: parent.width
        spacing: 6
        Spinner {
            id: hintSpinner
            anchors.verticalCenter: parent.verticalCenter
            size: 12
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - hintSpinner.width - parent.spacing
            text: root.view.priceListSyncHint
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }

    ThemeText {
        width: parent.width
        text: "Choosing a list applies current Books prices. Custom lines keep their rates. Choosing no list keeps current rates."
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    Dropdown {
        objectName: "discountMenu"
        title: "Pre-tax discount"
        options: [
            { title: "None", value: "none" },
            { title: "Fixed amount", value: "amount" },
            { title: "Percentage", value: "percentage" }
        ]
        selection: root.view.discountKind
        enabled: root.view.canEdit
        onChosen: value => {
            root.view.setDiscountKind(value)
            selection = Qt.binding(() => root.view.discountKind)
        }
    }

    Item {
        visible: root.view.discountKind !== "none"
        width: parent.width
        height: discountField.implicitHeight
        ThemeText {
            objectName: "discountLabel"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.view.discountKind === "percentage" ? "Discount %" : "Discount amount"
            size: 11
        }
        ThemedField {
            id: discountField
            objectName: "discountField"
            anchors.right: parent.right
            width: 100
            font: (Theme.revision, Theme.fontOf(11, "", ""))
            horizontalAlignment: TextInput.AlignRight
            placeholderText: "0"
            text: root.view.discountText
            enabled: root.view.canEdit
            Accessible.name: "Discount"
            onTextEdited: root.view.setDiscountText(text)
        }
    }

    ThemeText {
        visible: root.view.discountKind !== "none"
        width: parent.width
        text: "Applies to the item subtotal before tax; shipping is excluded."
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    ThemeText {
        objectName: "discountError"
        visible: root.view.discountError !== ""
        width: parent.width
        text: root.view.discountError
        size: 11
        color: Theme.colors.warning
        wrapMode: Text.Wrap
    }
}
