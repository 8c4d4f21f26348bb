import QtQuick
import Tarnel

// "Send to customer": e-mail or text the selected record with its PDF. The buttons stay disabled
// until the customer message sheet is there to take the request.
Column {
    id: root

    required property DocumentModel documents

    spacing: 8

    RecordSectionsView {
        id: view
        objectName: "sendView"
        documents: root.documents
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
}
