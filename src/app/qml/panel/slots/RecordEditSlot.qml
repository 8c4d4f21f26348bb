import Tarnel

// The record editor over the search view.
RecordEditSheet {
    required property SearchView view

    edit: view.model.editing.recordEdit
    model: view.model
    onSettingsRequested: {
        if (view.model.editing.recordEdit.isBusy)
            return
        view.model.editing.recordEdit.close()
        view.showSettings()
    }
}
