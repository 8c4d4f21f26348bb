import QtQuick
import Tarnel

// The transaction: the cash in $100 bills or higher, any foreign currency with its country, the
// type of transaction and the property's description with its counter.
Column {
    id: root

    required property CashReportModel reports
    readonly property bool foreign: (reports.revision, reports.foreign())
    readonly property string type: (reports.revision, reports.choice("transaction.type"))

    spacing: 10

    CashReportHeading {
        width: parent.width
        title: "Transaction"
        note: "The date received and the totals come from the counted payments below."
    }
    Row {
        spacing: 8
        CashReportField {
            id: hundreds
            width: 220
            reports: root.reports
            label: "Amount in $100 bills or higher"
            path: "transaction.hundreds"
            prompt: "0.00"
        }
        ThemedCheckbox {
            objectName: "cashForeign"
            y: hundreds.height - height - 4
            text: "Foreign currency"
            font: (Theme.revision, Theme.fontOf(12, "", ""))
            checked: root.foreign
            onToggled: root.reports.setForeign(checked)
        }
    }
    Row {
        width: parent.width
        visible: root.foreign
        spacing: 8
        CashReportField {
            width: 220
            reports: root.reports
            label: "Foreign currency, in U.S. dollars"
            path: "transaction.foreign.amount"
            prompt: "0.00"
        }
        CashReportField {
            width: parent.width - 228
            reports: root.reports
            label: "Country"
            path: "transaction.foreign.country"
        }
    }
    Column {
        spacing: 4
        ThemeText {
            text: "Type of transaction"
            size: 11.5
            weight: "medium"
            color: Theme.colors.secondaryText
        }
        Dropdown {
            objectName: "cashTransactionType"
            width: Math.min(320, root.width)
            title: "Type of transaction"
            showsTitle: false
            options: root.reports.transactionTypes
            selection: root.type
            onChosen: value => root.reports.choose("transaction.type", value)
        }
    }
    CashReportField {
        width: parent.width
        visible: root.type === "j"
        reports: root.reports
        label: "What kind of transaction"
        path: "transaction.other"
    }
    CashReportField {
        width: parent.width
        reports: root.reports
        label: "Specific description of property"
        path: "transaction.description"
        prompt: "Kitchen cabinets, quote QT-\u2026"
    }
    CashReportCounter {
        reports: root.reports
        path: "transaction.description"
        limit: 120
    }
}
