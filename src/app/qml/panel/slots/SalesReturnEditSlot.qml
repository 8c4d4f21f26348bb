import Tarnel

// The sales return editor over the search view.
SalesReturnEditSheet {
    required property SearchView view

    edit: view.model.editing.salesReturnEdit
    onSettingsRequested: {
        if (view.model.editing.salesReturnEdit.isSaving)
            return
        view.model.editing.salesReturnEdit.close()
        view.showSettings()
    }
}
