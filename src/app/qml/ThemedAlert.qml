import QtQuick
import Tarnel

// An alert in the window's theme: a title, a sentence and OK. It lies over the window and its
// sheets as a sheet does, so it has the keys; Return, Enter and Escape press OK.
ModalSheet {
    id: root

    property string title
    property string message

    // OK was pressed, or the alert closed by a key.
    signal closed()

    sheetWidth: 400
    sheetHeight: column.implicitHeight
    onDismissed: root.closed()
    defaultKeys: KeyRules.AnyReturn
    onDefaultAction: root.closed()

    Column {
        id: column
        objectName: "themedAlert"
        width: parent.width
        padding: 20
        spacing: 10
        ThemeText {
            objectName: "alertTitle"
            width: parent.width - 40
            text: root.title
            size: 14
            weight: "bold"
            wrapMode: Text.Wrap
        }
        ThemeText {
            objectName: "alertMessage"
            width: parent.width - 40
            text: root.message
            size: 12
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width - 40
            implicitHeight: okButton.implicitHeight + 6
            PrimaryButton {
                id: okButton
                objectName: "alertOK"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                text: "OK"
                onClicked: root.closed()
            }
        }
    }
}
