import Tarnel

// The payment editor over the search view.
PaymentEditSheet {
    required property SearchView view

    edit: view.model.editing.paymentEdit
    onSettingsRequested: {
        if (view.model.editing.paymentEdit.isSaving)
            return
        view.model.editing.paymentEdit.close()
        view.showSettings()
    }
}
