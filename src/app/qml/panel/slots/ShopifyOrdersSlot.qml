import Tarnel

// The store's Shopify orders over the search view.
ShopifyOrdersSheet {
    required property SearchView view

    orders: view.model.sales.shopifyOrders
    onShowSettings: view.showSettings()
}
