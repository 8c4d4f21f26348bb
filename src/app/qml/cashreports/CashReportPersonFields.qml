import QtQuick
import Tarnel

// The fields of one person the cash came from, by the person's position.
Column {
    id: root

    required property CashReportModel reports
    required property int index
    readonly property string base: "persons." + index
    // The person's first field: the first person's is the editor's, once the report is read.
    readonly property Item firstField: lastName.field

    spacing: 8

    Row {
        width: parent.width
        spacing: 8
        CashReportField {
            id: lastName
            width: (parent.width - 52 - 16) / 2
            reports: root.reports
            label: "Last name"
            path: root.base + ".lastName"
        }
        CashReportField {
            width: (parent.width - 52 - 16) / 2
            reports: root.reports
            label: "First name"
            path: root.base + ".firstName"
        }
        CashReportField {
            width: 52
            reports: root.reports
            label: "M.I."
            path: root.base + ".middleInitial"
        }
    }
    Row {
        width: parent.width
        spacing: 8
        CashReportField {
            width: 140
            reports: root.reports
            label: "Date of birth"
            path: root.base + ".dob"
            prompt: "MM/DD/YYYY"
        }
        CashReportField {
            width: parent.width - 148
            reports: root.reports
            label: "Occupation, profession or business"
            path: root.base + ".occupation"
            prompt: "Specific, not \"self-employed\""
        }
    }
    CashReportTinFields {
        width: parent.width
        reports: root.reports
        base: root.base + ".tin"
    }
    CashReportAddressFields {
        width: parent.width
        reports: root.reports
        base: root.base + ".address"
    }
    ThemeText {
        topPadding: 2
        text: "ID examined"
        size: 11.5
        weight: "semibold"
    }
    CashReportIdFields {
        width: parent.width
        reports: root.reports
        base: root.base + ".id"
    }
}
