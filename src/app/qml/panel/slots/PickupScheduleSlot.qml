import Tarnel

// The pickup schedule of sales orders over the search view.
PickupScheduleSheet {
    required property SearchView view

    pickups: view.model.sales.pickups
    onShowSettings: view.showSettings()
}
