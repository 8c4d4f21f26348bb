import QtQuick
import Tarnel

// The shipping charge, typed or worked out by the mile in the calculator that hangs on "By the
// mile"; its problem, and the estimate's summary while the charge is the estimate's.
Column {
    id: root

    required property QuoteChargesView view
    // Whether the calculator is open; the pane keeps it, these views only ask.
    property bool showingCalculator: false

    signal calculatorRequested()
    signal calculatorDismissed()

    spacing: 11

    Item {
        width: parent.width
        height: Math.max(byTheMile.implicitHeight, shippingField.implicitHeight)
        ThemeText {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "Shipping charge"
            size: 11
        }
        SecondaryButton {
            id: byTheMile
            objectName: "byTheMileButton"
            anchors.right: shippingField.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            small: true
            text: "By the mile"
            enabled: root.view.canEdit
            Accessible.description: help.text
            contentItem: Row {
                spacing: 5
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "shippingbox"
                    size: 12
                    color: Theme.colors.text
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: byTheMile.text
                    size: 11
                    weight: "medium"
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1
                }
            }
            onClicked: {
                root.view.prepareShippingCalculator()
                root.calculatorRequested()
            }
            HelpTip {
                id: help
                visible: byTheMile.hovered && !calculator.opened
                text: "Work out shipping from the driving distance between the warehouse and the delivery address"
            }
            ShippingCalculator {
                id: calculator
                view: root.view
                open: root.showingCalculator
                onDismissed: root.calculatorDismissed()
            }
        }
        ThemedField {
            id: shippingField
            objectName: "shippingField"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 100
            font: (Theme.revision, Theme.fontOf(11, "", ""))
            horizontalAlignment: TextInput.AlignRight
            placeholderText: "0.00"
            text: root.view.shippingText
            enabled: root.view.canEdit
            Accessible.name: "Shipping charge"
            onTextEdited: root.view.setShippingText(text)
            onEditingFinished: root.view.finishEditingShipping()
        }
    }

    ThemeText {
        objectName: "shippingError"
        visible: root.view.shippingError !== ""
        width: parent.width
        text: root.view.shippingError
        size: 11
        color: Theme.colors.warning
        wrapMode: Text.Wrap
    }

    ThemeText {
        objectName: "shippingEstimateLine"
        visible: root.view.shippingEstimateLine !== ""
        width: parent.width
        text: root.view.shippingEstimateLine
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
}
