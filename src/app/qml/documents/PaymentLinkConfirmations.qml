import QtQuick
import Tarnel

// The pane's two payment-link confirmations: cancelling a link, and closing one by hand with the
// reason it is closed. Each is up while its link identifier is set; every way out clears it.
Item {
    id: root

    // The shown quote's payment links, which the confirmed choice is passed to.
    required property PaymentLinksView links

    // The link whose cancelling or closing by hand is being confirmed, and the reason typed.
    property string cancellingLinkID: ""
    property string closingLinkID: ""
    property string closingNote: ""

    // Sits in the pane's row without taking room; the sheets lie over the whole window.
    width: 0
    height: 0

    component ConfirmationText: ThemeText {
        width: parent.width - 40
        wrapMode: Text.Wrap
    }

    ModalSheet {
        objectName: "cancelLinkConfirmation"
        open: root.cancellingLinkID !== ""
        sheetWidth: 420
        onDismissed: root.cancellingLinkID = ""
        // A stray key keeps it: the question comes up on the button that changes nothing.
        firstField: keepLinkButton
        Column {
            width: parent.width
            padding: 20
            spacing: 12
            ConfirmationText {
                text: "Cancel this payment link?"
                size: 14
                weight: "bold"
            }
            ConfirmationText {
                text: "The Planwright cancels the Square invoice, so the customer can no longer pay it, and voids its retainer invoice in Zoho Books."
                size: 12
            }
            Item {
                width: parent.width - 40
                implicitHeight: cancelButtons.implicitHeight
                Row {
                    id: cancelButtons
                    anchors.right: parent.right
                    spacing: 8
                    SecondaryButton {
                        objectName: "cancelLinkConfirm"
                        text: "Cancel link"
                        destructive: true
                        onClicked: {
                            if (root.cancellingLinkID !== "")
                                root.links.cancelLink(root.cancellingLinkID)
                            root.cancellingLinkID = ""
                        }
                    }
                    SecondaryButton {
                        id: keepLinkButton
                        objectName: "cancelLinkKeep"
                        text: "Keep it"
                        onClicked: root.cancellingLinkID = ""
                    }
                }
            }
        }
    }

    ModalSheet {
        objectName: "closeLinkConfirmation"
        open: root.closingLinkID !== ""
        sheetWidth: 440
        onDismissed: root.closingLinkID = ""
        Column {
            width: parent.width
            padding: 20
            spacing: 12
            ConfirmationText {
                text: "Close this payment link by hand?"
                size: 14
                weight: "bold"
            }
            ConfirmationText {
                text: "Only for a link whose Zoho Books connection in the Planwright can no longer reach Books. The planwright cancels the Square invoice and writes nothing to Books: reconcile the retainer invoice and any payment there by hand. What Square took still counts toward the quote."
                size: 12
            }
            ThemedField {
                objectName: "closeLinkNote"
                width: parent.width - 40
                placeholderText: "Why it is closed by hand"
                Accessible.name: "Why it is closed by hand"
                text: root.closingNote
                onTextEdited: root.closingNote = text
            }
            Item {
                width: parent.width - 40
                implicitHeight: closeButtons.implicitHeight
                Row {
                    id: closeButtons
                    anchors.right: parent.right
                    spacing: 8
                    SecondaryButton {
                        objectName: "closeLinkConfirm"
                        text: "Close by hand"
                        destructive: true
                        enabled: root.closingNote.trim() !== ""
                        onClicked: {
                            if (root.closingLinkID !== "")
                                root.links.closeByHand(root.closingLinkID, root.closingNote)
                            root.closingLinkID = ""
                            root.closingNote = ""
                        }
                    }
                    SecondaryButton {
                        objectName: "closeLinkKeep"
                        text: "Keep it"
                        onClicked: {
                            root.closingLinkID = ""
                            root.closingNote = ""
                        }
                    }
                }
            }
        }
    }
}
