import QtQuick
import Tarnel

// "Cancel this checkout?": up while the section asks it and the checkout can still be cancelled;
// every way out clears the section's question.
ModalSheet {
    id: root

    required property CheckoutSectionView view

    open: view.confirmingCancel
    sheetWidth: 420
    onDismissed: view.keepCheckout()
    // A stray key keeps it: the question comes up on the button that changes nothing.
    firstField: keepButton

    Column {
        width: parent.width
        padding: 20
        spacing: 12
        ThemeText {
            width: parent.width - 40
            text: "Cancel this checkout?"
            size: 14
            weight: "bold"
            wrapMode: Text.Wrap
        }
        ThemeText {
            width: parent.width - 40
            text: root.view.cancelText
            size: 12
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width - 40
            implicitHeight: buttons.implicitHeight
            Row {
                id: buttons
                anchors.right: parent.right
                spacing: 8
                SecondaryButton {
                    objectName: "cancelCheckoutConfirm"
                    text: "Cancel checkout"
                    destructive: true
                    onClicked: root.view.confirmCancel()
                }
                SecondaryButton {
                    id: keepButton
                    objectName: "cancelCheckoutKeep"
                    text: "Keep it"
                    onClicked: root.view.keepCheckout()
                }
            }
        }
    }
}
