import QtQuick
import QtQuick.Layouts
import Tarnel

// The banner offering a quote an AI assistant sent: review it as a new quote, add its lines to this
// quote, or dismiss it. Nothing shows without a pending hand-off. Texts from outside are plain text.
Item {
    id: root

    required property QuoteHandOffModel handOffs
    required property QuoteModel quote

    // Asks the application model to review the pending hand-off as "importQuote" or "list".
    signal review(int id, string kind)

    readonly property bool pending: handOffs !== null && handOffs.hasPending

    visible: pending
    implicitHeight: pending ? row.implicitHeight + 20 : 0
    Accessible.role: Accessible.Grouping
    Accessible.name: "Quote from an AI assistant"

    Rectangle {
        anchors.fill: parent
        color: Theme.alpha(Theme.colors.accent, Theme.dark ? 0.14 : 0.1)
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 10

        SymbolIcon {
            Layout.alignment: Qt.AlignVCenter
            name: "sparkles"
            color: Theme.colors.accent
            size: 13
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.minimumWidth: 8
            Layout.alignment: Qt.AlignVCenter
            spacing: 3
            ThemeText {
                objectName: "handOffTitle"
                Layout.fillWidth: true
                text: root.pending ? root.handOffs.pendingTitle : ""
                textFormat: Text.PlainText
                size: 12
                weight: "semibold"
                wrapMode: Text.Wrap
            }
            ThemeText {
                objectName: "handOffExplanation"
                Layout.fillWidth: true
                text: root.pending ? root.handOffs.explanation(root.quote !== null ? root.quote.lineCount : 0) : ""
                textFormat: Text.PlainText
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            ThemeText {
                objectName: "handOffNote"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.pending ? root.handOffs.note : ""
                textFormat: Text.PlainText
                size: 11
                color: Theme.colors.accent
                wrapMode: Text.Wrap
            }
        }
        PrimaryButton {
            objectName: "handOffReviewNew"
            Layout.alignment: Qt.AlignVCenter
            text: "Review as new quote"
            onClicked: root.review(root.handOffs.pendingID, "importQuote")
        }
        SecondaryButton {
            objectName: "handOffAdd"
            Layout.alignment: Qt.AlignVCenter
            text: "Add to this quote"
            enabled: root.quote !== null && root.quote.canEditDraft
            onClicked: root.review(root.handOffs.pendingID, "list")
        }
        QuotePlainButton {
            objectName: "handOffDismiss"
            Layout.alignment: Qt.AlignVCenter
            text: "Dismiss"
            size: 12
            onClicked: root.handOffs.dismiss()
        }
    }
}
