import Tarnel

// The command palette over the search view.
CommandPaletteView {
    required property SearchView view

    palette: view.palette
}
