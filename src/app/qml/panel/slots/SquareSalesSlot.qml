import Tarnel

// Square sales over the search view.
SquareSalesSheet {
    required property SearchView view

    sales: view.model.sales.squareSales
    onShowSettings: view.showSettings()
}
