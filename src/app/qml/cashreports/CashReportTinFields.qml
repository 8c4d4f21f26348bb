import QtQuick
import Tarnel

// The TIN of a person or party: the kind, the number (hidden as typed) for a kind that has one,
// and for a refused TIN the attempts to get it. Every part is written under the TIN's own path.
Column {
    id: root

    required property CashReportModel reports
    // "persons.0.tin", "onBehalf.1.tin".
    required property string base
    property bool organization: false

    readonly property string kind: (reports.revision, reports.choice(base))
    readonly property bool hasNumber: (reports.revision, reports.tinHasNumber(base))

    spacing: 8

    Row {
        width: parent.width
        spacing: 8
        Column {
            spacing: 4
            ThemeText {
                text: "TIN"
                size: 11.5
                weight: "medium"
                color: Theme.colors.secondaryText
            }
            Dropdown {
                objectName: "cashTinKind_" + root.base
                width: 200
                title: "TIN"
                showsTitle: false
                options: root.organization ? root.reports.organizationTinKinds : root.reports.individualTinKinds
                selection: root.kind
                onChosen: value => root.reports.choose(root.base, value)
            }
        }
        CashReportField {
            width: parent.width - 208
            visible: root.hasNumber
            reports: root.reports
            label: (root.reports.revision, root.reports.tinTitle(root.base))
            path: root.base + ".value"
            prompt: "9 digits"
            secret: true
        }
    }
    Column {
        width: parent.width
        visible: root.kind === "refused"
        spacing: 4
        ThemeText {
            text: "Each attempt to get it"
            size: 11.5
            weight: "medium"
            color: Theme.colors.secondaryText
        }
        TextBox {
            width: parent.width
            leastHeight: linesTall(2)
            mostHeight: linesTall(4)

            ThemedEditor {
                id: note
                objectName: "cashTinNote_" + root.base
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                text: (root.reports.revision, root.reports.text(root.base + ".note"))
                Accessible.name: "Attempts to get the TIN"
                onTextChanged: if (text !== root.reports.text(root.base + ".note")) root.reports.setText(root.base + ".note", text)
                CashReportMark { marked: (root.reports.revision, root.reports.marked(root.base + ".note")) }
            }
        }
        ThemeText {
            width: parent.width
            text: "The form is still filed on time. Add \"Customer refused to provide TIN\" to Comments."
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }
}
