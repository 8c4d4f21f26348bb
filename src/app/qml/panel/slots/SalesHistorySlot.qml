import Tarnel

// The sales history over the search view.
SalesHistorySheet {
    required property SearchView view

    history: view.model.sales.salesHistory
    onShowSettings: view.showSettings()
}
