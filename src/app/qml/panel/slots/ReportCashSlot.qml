import Tarnel

// The prompt a checkout card opens, over the search view.
ReportCashSheet {
    required property SearchView view

    reports: view.model.sales.cashReports
}
