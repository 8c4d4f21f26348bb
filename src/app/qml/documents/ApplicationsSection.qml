import QtQuick
import Tarnel

// "Applied to invoices": the invoices the selected payment is applied to, and how much went to each.
Column {
    id: root

    required property DocumentModel documents

    spacing: 12

    RecordSectionsView {
        id: view
        documents: root.documents
    }

    SectionLabel { label: "Applied to invoices" }
    ThemeText {
        objectName: "applicationsEmpty"
        width: parent.width
        visible: text !== ""
        text: view.applicationsEmptyText
        size: 12
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    Repeater {
        model: view.applications
        delegate: Card {
            id: application
            required property var modelData
            objectName: "applicationCard"
            width: parent.width
            radius: 10
            implicitHeight: Math.max(invoice.implicitHeight, amounts.implicitHeight) + 24
            Column {
                id: invoice
                x: 12
                y: 12
                width: parent.width - 24 - amounts.width - 12
                spacing: 4
                Text {
                    text: application.modelData.number
                    textFormat: Text.PlainText
                    color: Theme.colors.text
                    font: (Theme.revision, Theme.fontOf(13, "medium", "monospaced"))
                }
                ThemeText {
                    visible: text !== ""
                    text: application.modelData.date
                    size: 11
                    color: Theme.colors.secondaryText
                }
            }
            Column {
                id: amounts
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 12
                spacing: 4
                ThemeText {
                    anchors.right: parent.right
                    text: application.modelData.applied
                    size: 12
                    weight: "medium"
                }
                ThemeText {
                    anchors.right: parent.right
                    visible: text !== ""
                    text: application.modelData.total
                    size: 11
                    color: Theme.colors.secondaryText
                }
            }
        }
    }
}
