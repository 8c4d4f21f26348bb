import QtQuick
import Tarnel

// "Cash wasn't handed back?": up while the model asks it for a tender of the shown refund; every way
// out tells the model.
Item {
    id: root

    required property RefundSectionView view

    // Sits in the section without taking room; the sheet lies over the whole window.
    width: 0
    height: 0

    component QuestionText: ThemeText {
        width: parent.width - 40
        wrapMode: Text.Wrap
    }

    ModalSheet {
        objectName: "refundAbandonSheet"
        open: root.view.asksAbandon
        sheetWidth: 440
        onDismissed: root.view.dismissAbandon()
        // A stray key keeps it: the question comes up on the button that changes nothing.
        firstField: keepButton
        Column {
            width: parent.width
            padding: 20
            spacing: 12
            QuestionText {
                text: "Cash wasn't handed back?"
                size: 14
                weight: "bold"
            }
            QuestionText {
                text: "Only if the customer didn't get this cash. Tarnel forgets its note on this computer that it is being handed back, and asks again whether it has been. If anyone may have handed it back, check the drawer first."
                size: 12
            }
            Item {
                width: parent.width - 40
                implicitHeight: buttons.implicitHeight
                Row {
                    id: buttons
                    anchors.right: parent.right
                    spacing: 8
                    SecondaryButton {
                        objectName: "refundAbandonConfirm"
                        text: "It wasn't handed back"
                        destructive: true
                        onClicked: root.view.abandon()
                    }
                    SecondaryButton {
                        id: keepButton
                        objectName: "refundAbandonKeep"
                        text: "Keep the note"
                        onClicked: root.view.dismissAbandon()
                    }
                }
            }
        }
    }
}
