import Tarnel

// The paid quotes on their way to sales orders, over the search view.
SalesOrderPipelineSheet {
    required property SearchView view

    orders: view.model.sales.salesOrders
    isDemo: view.model.isDemo
    onShowSettings: view.showSettings()
}
