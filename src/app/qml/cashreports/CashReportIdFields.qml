import QtQuick
import Tarnel

// An identifying document: its type, "What ID" for another type, the issuer and the number
// (hidden as typed). Every part is written under the document's own path.
Row {
    id: root

    required property CashReportModel reports
    // "persons.0.id", "onBehalf.1.alienId".
    required property string base

    readonly property string type: (reports.revision, reports.choice(base))
    readonly property bool other: type === "other"
    readonly property real share: (width - 178 - spacing * (other ? 2 : 1)) / (other ? 3 : 2)

    spacing: 8

    Column {
        spacing: 4
        ThemeText {
            text: "Type"
            size: 11.5
            weight: "medium"
            color: Theme.colors.secondaryText
        }
        Item {
            width: 170
            implicitHeight: picker.implicitHeight
            Dropdown {
                id: picker
                objectName: "cashIdType_" + root.base
                width: parent.width
                title: "ID type"
                showsTitle: false
                options: root.reports.idTypes
                selection: root.type
                onChosen: value => root.reports.choose(root.base, value)
            }
            CashReportMark { marked: (root.reports.revision, root.reports.marked(root.base + ".type")) }
        }
    }
    CashReportField {
        width: root.share
        visible: root.other
        reports: root.reports
        label: "What ID"
        path: root.base + ".other"
    }
    CashReportField {
        width: root.share
        reports: root.reports
        label: "Issued by"
        path: root.base + ".issuer"
        prompt: "State or country"
    }
    CashReportField {
        width: root.share
        reports: root.reports
        label: "Number"
        path: root.base + ".number"
        prompt: "Letters and digits"
        secret: true
    }
}
