import QtQuick
import Tarnel

// The Customers mode of the panel: the ranked list on the left and the selected customer on the
// right. It keeps no state of its own; every control calls an operation of the models. "Edit…"
// asks for the customer editor through `editRequested`.
Row {
    id: root

    required property AppModel model
    required property CustomerModel customers
    property QuoteModel quote: null
    // The other modes in which the query reads as a document number; the host fills it.
    property var numberModes: []

    signal showSettings()
    signal searchNumber(string mode)
    signal editRequested(string customerId)

    readonly property string quoteCustomerID: quote ? quote.sourceCustomerID : ""
    readonly property bool demo: model.isDemo

    ThemeGround {
        ground: "list"
        width: 330
        height: parent.height
        CustomerResultList {
            anchors.fill: parent
            customers: root.customers
            quoteCustomerID: root.quoteCustomerID
            demo: root.demo
            numberModes: root.numberModes
            onShowSettings: root.showSettings()
            onSearchNumber: mode => root.searchNumber(mode)
        }
    }
    PaneDivider { height: parent.height }
    ThemeGround {
        ground: "surface"
        width: parent.width - 330 - 1
        height: parent.height
        CustomerDetail {
            objectName: "customerDetail"
            anchors.fill: parent
            customers: root.customers
            quoteCustomerID: root.quoteCustomerID
            resolvingCustomer: root.quote !== null && root.quote.isResolvingCustomer
            demo: root.demo
            onOpenInZoho: root.model.openSelectedInZoho()
            onUseForQuote: root.model.selection.addSelectedToQuote()
            onCopyCustomer: root.model.selection.copyCustomer()
            onEdit: customerId => root.editRequested(customerId)
            onCopy: (value, label) => root.model.selection.copyText(value, label)
            onShowSettings: root.showSettings()
        }
    }
}
