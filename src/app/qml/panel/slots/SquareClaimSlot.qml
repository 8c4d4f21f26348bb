import Tarnel

// The claim sheet of the open invoice or quote over the search view.
SquareClaimSheet {
    required property SearchView view

    sales: view.model.sales.squareSales
}
