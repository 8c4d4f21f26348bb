import Tarnel

// The catalog item editor over the search view.
ItemEditSheet {
    required property SearchView view

    edit: view.model.editing.itemEdit
    onSettingsRequested: {
        if (view.model.editing.itemEdit.isSaving)
            return
        view.model.editing.itemEdit.close()
        view.showSettings()
    }
}
