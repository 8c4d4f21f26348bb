import QtQuick
import Tarnel

// Who the quote is for: the new customer's form, a match in progress, the way to a customer, or the
// customer itself; then the ways to choose another, and the currency warning.
Column {
    id: root

    required property AppModel model
    required property QuoteModel quote
    // The pane's focus of the new customer's first-name field.
    property bool firstNameFocused: false

    // The check-and-retry button asks the pane for its confirmation.
    signal confirmRetry()

    spacing: 10

    QuoteCustomerView {
        id: view
        quote: root.quote
    }

    NewCustomerFields {
        objectName: "newCustomerFields"
        width: parent.width
        visible: view.state === "newCustomer"
        model: root.model
        quote: root.quote
        view: view
        firstNameFocused: root.firstNameFocused && visible
        onConfirmRetry: root.confirmRetry()
    }

    Row {
        objectName: "customerMatching"
        visible: view.state === "matching"
        spacing: 9
        Spinner {
            anchors.verticalCenter: parent.verticalCenter
            size: 12
            running: parent.visible
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            text: view.matchingText
            size: 11
            color: Theme.colors.secondaryText
        }
    }

    ThemeText {
        objectName: "noCustomer"
        width: parent.width
        visible: view.state === "none"
        text: view.noCustomerText
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    CustomerCard {
        objectName: "customerCard"
        width: parent.width
        visible: view.state === "customer"
        quote: root.quote
        view: view
    }

    Flow {
        objectName: "customerChoices"
        width: parent.width
        visible: view.state !== "newCustomer"
        spacing: 8
        SecondaryButton {
            objectName: "chooseCustomer"
            small: true
            font: (Theme.revision, Theme.fontOf(11, "medium", ""))
            text: view.hasCustomer ? "Choose another customer" : "Choose from Customers"
            enabled: !view.isCreating && !view.isLoadingQuote
            onClicked: root.model.switchModeNamed("customers")
        }
        SecondaryButton {
            objectName: "newCustomer"
            small: true
            font: (Theme.revision, Theme.fontOf(11, "medium", ""))
            text: view.newCustomerButtonTitle
            enabled: !view.isCreating && !view.isLoadingQuote
            onClicked: root.model.composer.startNewCustomerQuote()
        }
    }

    ThemeText {
        objectName: "currencyWarning"
        width: parent.width
        visible: view.showsCurrencyWarning
        text: view.currencyWarningText
        size: 11
        color: Theme.colors.warning
        wrapMode: Text.Wrap
    }
}
