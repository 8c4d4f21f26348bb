import Tarnel

// The customer editor over the search view.
CustomerEditSheet {
    required property SearchView view

    edit: view.model.editing.customerEdit
    onSettingsRequested: {
        view.model.editing.customerEdit.close()
        view.showSettings()
    }
}
