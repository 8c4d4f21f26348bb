import Tarnel

// The panel's own alert over the search view.
ThemedAlert {
    required property SearchView view

    open: view.model.alert.isOpen
    title: view.model.alert.title
    message: view.model.alert.message
    onClosed: view.model.alert.close()
}
