import QtQuick
import Tarnel

// "Send to customer": e-mail or text the selected record with its PDF through the customer message
// sheet; the buttons stay disabled while messages cannot be sent (demo data, no sign-in).
Column {
    id: root

    required property AppModel model
    required property DocumentModel documents

    spacing: 8

    RecordSectionsView {
        id: view
        objectName: "sendView"
        documents: root.documents
        messagesAvailable: root.model.messaging.messages.unavailableReason === ""
        onMessageRequested: (kind, recordID, channel) => root.model.messaging.openDocumentMessage(kind, recordID, channel)
    }

    Item {
        width: parent.width
        implicitHeight: sendButtons.implicitHeight
        SectionLabel {
            anchors.verticalCenter: parent.verticalCenter
            label: "Send to customer"
        }
        Row {
            id: sendButtons
            anchors.right: parent.right
            spacing: 8
            SecondaryButton {
                id: emailButton
                objectName: "sendEmailButton"
                small: true
                text: "Email…"
                symbol: "envelope"
                enabled: view.messagesAvailable
                onClicked: view.messageRecord("email")
                HelpTip { visible: emailButton.hovered; text: view.emailHelp }
            }
            SecondaryButton {
                id: textButton
                objectName: "sendTextButton"
                small: true
                text: "Text…"
                symbol: "message"
                enabled: view.messagesAvailable
                onClicked: view.messageRecord("text")
                HelpTip { visible: textButton.hovered; text: view.textHelp }
            }
        }
    }

    // Why nothing can be sent; with demo data the buttons are disabled without a word.
    ThemeText {
        objectName: "sendUnavailable"
        width: parent.width
        visible: text !== "" && !root.model.isDemo
        text: root.model.messaging.messages.unavailableReason
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    // The five newest messages about the record, following the log as it changes.
    Repeater {
        objectName: "sendHistory"
        model: (root.model.messaging.messages.logRevision,
                root.model.messaging.messages.documentHistory(root.documents.kind, root.documents.selectedID))
        delegate: ThemeText {
            required property string modelData
            width: root.width  // qmllint disable unqualified
            text: modelData
            textFormat: Text.PlainText
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }
}
