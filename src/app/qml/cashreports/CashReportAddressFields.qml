import QtQuick
import Tarnel

// A person's or party's address: the street across the width, then city, state, ZIP and country.
Column {
    id: root

    required property CashReportModel reports
    // "persons.0.address".
    required property string base

    spacing: 8

    CashReportField {
        width: parent.width
        reports: root.reports
        label: "Street address"
        path: root.base + ".street"
    }
    Row {
        width: parent.width
        spacing: 8
        CashReportField {
            width: parent.width - 70 - 110 - 80 - 3 * 8
            reports: root.reports
            label: "City"
            path: root.base + ".city"
        }
        CashReportField {
            width: 70
            reports: root.reports
            label: "State"
            path: root.base + ".state"
        }
        CashReportField {
            width: 110
            reports: root.reports
            label: "ZIP code"
            path: root.base + ".zip"
        }
        CashReportField {
            width: 80
            reports: root.reports
            label: "Country"
            path: root.base + ".country"
        }
    }
}
