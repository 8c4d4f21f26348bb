import QtQuick
import Tarnel

// One party on whose behalf the cash was paid, by its position: an individual's names or an
// organization's, the occupation or business, the TIN, the address, and for a nonresident alien
// without a TIN the identity document. Remove asks nothing.
CashReportCard {
    id: root

    required property CashReportModel reports
    required property int partyIndex
    readonly property string base: "onBehalf." + partyIndex
    readonly property bool organization: (reports.revision, reports.choice(base)) === "organization"
    readonly property bool alien: (reports.revision, reports.choice(base + ".tin")) === "none_alien"

    implicitHeight: column.implicitHeight + 24

    Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8

        Item {
            width: parent.width
            implicitHeight: Math.max(kind.implicitHeight, remove.implicitHeight)
            ThemeText {
                id: kind
                anchors.verticalCenter: parent.verticalCenter
                text: root.organization ? "Organization" : "Individual"
                size: 12.5
                weight: "semibold"
            }
            RecordAddButton {
                id: remove
                objectName: "cashPartyRemove_" + root.partyIndex
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Remove"
                symbol: "minus.circle"
                onClicked: root.reports.removePartyAt(root.partyIndex)
            }
        }
        Row {
            width: parent.width
            visible: !root.organization
            spacing: 8
            CashReportField {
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
            visible: root.organization
            spacing: 8
            CashReportField {
                width: (parent.width - 8) / 2
                reports: root.reports
                label: "Organization"
                path: root.base + ".organization"
            }
            CashReportField {
                width: (parent.width - 8) / 2
                reports: root.reports
                label: "Doing business as"
                path: root.base + ".dba"
            }
        }
        CashReportField {
            width: parent.width
            reports: root.reports
            label: root.organization ? "Business" : "Occupation, profession or business"
            path: root.base + ".occupation"
        }
        CashReportTinFields {
            width: parent.width
            reports: root.reports
            base: root.base + ".tin"
            organization: root.organization
        }
        CashReportAddressFields {
            width: parent.width
            reports: root.reports
            base: root.base + ".address"
        }
        ThemeText {
            visible: root.alien
            topPadding: 2
            text: "Alien identification"
            size: 11.5
            weight: "semibold"
        }
        CashReportIdFields {
            width: parent.width
            visible: root.alien
            reports: root.reports
            base: root.base + ".alienId"
        }
    }
}
