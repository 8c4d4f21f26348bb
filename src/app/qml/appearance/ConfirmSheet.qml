import QtQuick
import Tarnel

// A small question over the window: a title, a sentence, a cancel button and a destructive one.
// Escape cancels; Return is left alone so that nothing is deleted by a stray key.
ModalSheet {
    id: root

    property string title
    property string message
    property string confirmTitle
    property string cancelTitle: "Cancel"

    signal confirmed()
    signal cancelled()

    sheetWidth: 420
    sheetHeight: column.implicitHeight
    onDismissed: root.cancelled()
    // A stray key destroys nothing.
    firstField: cancelButton

    Column {
        id: column
        objectName: "confirmSheet"
        width: parent.width
        padding: 20
        spacing: 10
        ThemeText {
            objectName: "confirmTitle"
            width: parent.width - 40
            text: root.title
            size: 14
            weight: "bold"
            wrapMode: Text.Wrap
        }
        ThemeText {
            objectName: "confirmMessage"
            width: parent.width - 40
            text: root.message
            size: 12
            wrapMode: Text.Wrap
        }
        // The buttons stand at the right in reading order, so that Tab goes from left to right.
        Item {
            width: parent.width - 40
            height: buttons.height
            Row {
                id: buttons
                anchors.right: parent.right
                spacing: 8
                SecondaryButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    text: root.cancelTitle
                    onClicked: root.cancelled()
                }
                SecondaryButton {
                    objectName: "confirmButton"
                    text: root.confirmTitle
                    destructive: true
                    onClicked: root.confirmed()
                }
            }
        }
    }
}
