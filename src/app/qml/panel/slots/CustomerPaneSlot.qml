import QtQuick
import Tarnel

// The Customers mode in the search view's content, made as the mode is first shown.
CustomerPane {
    required property SearchView view

    objectName: "customerPane"
    model: view.model
    customers: view.model.customers
    quote: view.quote
    onShowSettings: view.showSettings()
    onEditRequested: view.model.editing.editSelectedCustomer()
    numberModes: view.customersShown ? view.model.lookup.numberModeEntries(customers.query) : []
    onSearchNumber: mode => view.model.lookup.searchNumberIn(customers.query, mode)
}
