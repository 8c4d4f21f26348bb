import Tarnel

// The package editor over the search view.
PackageEditSheet {
    required property SearchView view

    edit: view.model.editing.packageEdit
    onSettingsRequested: {
        if (view.model.editing.packageEdit.isSaving)
            return
        view.model.editing.packageEdit.close()
        view.showSettings()
    }
}
