import Tarnel

// The pane of a document mode in the search view, made for every document mode shown.
DocumentPane {
    required property SearchView view

    objectName: "documentPane"
    model: view.model
    documents: view.documents
    onShowSettings: view.showSettings()
}
