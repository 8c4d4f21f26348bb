import QtQuick
import Tarnel

// "Refunds and exchanges" in an invoice's detail: the message row, the card of the refund the model
// shows for the invoice, the editor or the start entry, and the invoice's notice.
Item {
    id: root

    required property RefundModel refunds
    required property DocumentModel documents
    // The record shown, which names the part the keys follow: never another record's.
    readonly property var shownRecord: documents ? documents.selected : ({})
    readonly property string recordID: shownRecord && shownRecord.id ? shownRecord.id : ""

    signal showSettings()

    readonly property RefundSectionView view: sectionView

    implicitHeight: column.implicitHeight

    // Out of sight (another mode shown, the draft kept), nothing here takes them: the window's
    // watcher gives them to the search.
    // A card with no control left (a refund that has finished) passes them on to the start entry.
    function takeKeys() {
        const next = KeyLayer.firstFieldIn(card) ?? KeyLayer.firstFieldIn(startEntry)
        if (next) next.forceActiveFocus(Qt.OtherFocusReason)
    }
    visible: sectionView.shown

    RefundSectionView {
        id: sectionView
        refunds: root.refunds
        documents: root.documents
        active: root.visible
    }

    component Explanation: ThemeText {
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    Column {
        id: column
        width: parent.width
        spacing: 10
        // A check that ends the refund takes its button away, and the start entry shows under the
        // finished card a moment later: the keys go there, never back up the invoice.
        KeyRules.keysFollow: "refund:" + root.recordID

        PaneDivider { vertical: false; width: parent.width }
        SectionLabel { label: "Refunds and exchanges" }

        Row {
            objectName: "refundMessageRow"
            width: parent.width
            spacing: 8
            visible: sectionView.message !== ""
            Explanation {
                objectName: "refundMessage"
                width: parent.width - settingsButton.width - 8
                anchors.verticalCenter: parent.verticalCenter
                text: sectionView.message
            }
            SecondaryButton {
                id: settingsButton
                objectName: "refundSettingsButton"
                text: "Settings…"
                small: true
                onClicked: root.showSettings()
            }
        }

        RefundCard {
            id: card
            objectName: "refundCard"
            width: parent.width
            visible: sectionView.showsCard
            view: sectionView
        }

        RefundEditorPanel {
            objectName: "refundEditor"
            width: parent.width
            visible: sectionView.showsEditor
            refunds: root.refunds
            // The keys go on to what shows in the editor's place: the card of the refund just
            // started (its Check now), or the start entry after Cancel, beside a finished refund too.
            onKeysLeft: Qt.callLater(root.takeKeys)  // qmllint disable type
        }

        Column {
            id: startEntry
            objectName: "refundStartEntry"
            width: parent.width
            spacing: 4
            visible: sectionView.showsStart
            SecondaryButton {
                objectName: "refundStartButton"
                text: "Refund or exchange…"
                symbol: "arrow.uturn.backward"
                enabled: sectionView.startEnabled
                onClicked: sectionView.open()
            }
            Explanation {
                objectName: "refundStartExplanation"
                width: parent.width
                text: sectionView.startExplanation
            }
        }

        TextEdit {
            objectName: "refundNotice"
            width: parent.width
            visible: text !== ""
            text: sectionView.notice
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            color: Theme.colors.warning
            font: (Theme.revision, Theme.fontOf(11, "", ""))
        }
    }

    RefundAbandonQuestion {
        objectName: "refundAbandonQuestion"
        view: sectionView
    }
}
