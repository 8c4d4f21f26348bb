import QtQuick
import Tarnel

// "Return receipts": what was received back for the selected sales return, receipt by receipt.
Column {
    id: root

    required property DocumentModel documents

    spacing: 12

    RecordSectionsView {
        id: view
        documents: root.documents
    }

    SectionLabel { label: "Return receipts" }
    ThemeText {
        objectName: "receiptsEmpty"
        width: parent.width
        visible: text !== ""
        text: view.receiptsEmptyText
        size: 12
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    Repeater {
        model: view.receipts
        delegate: Card {
            id: receipt
            required property var modelData
            objectName: "receiptCard"
            width: parent.width
            radius: 10
            implicitHeight: body.implicitHeight + 24
            Column {
                id: body
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 6
                Item {
                    width: parent.width
                    implicitHeight: receiptNumber.implicitHeight
                    Text {
                        id: receiptNumber
                        text: receipt.modelData.number
                        textFormat: Text.PlainText
                        color: Theme.colors.text
                        font: (Theme.revision, Theme.fontOf(13, "medium", "monospaced"))
                    }
                    ThemeText {
                        anchors.right: parent.right
                        anchors.baseline: receiptNumber.baseline
                        text: receipt.modelData.date
                        size: 11
                        color: Theme.colors.secondaryText
                    }
                }
                Repeater {
                    model: receipt.modelData.lines
                    delegate: ThemeText {
                        required property var modelData
                        objectName: "receiptLine"
                        width: parent.width
                        text: modelData.text
                        size: 12
                        wrapMode: Text.Wrap
                    }
                }
                ThemeText {
                    width: parent.width
                    visible: text !== ""
                    text: receipt.modelData.notes
                    size: 11
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
