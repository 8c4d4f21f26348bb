import Tarnel

// The Form 8300 editor over the search view.
CashReportSheet {
    required property SearchView view

    reports: view.model.sales.cashReports
}
