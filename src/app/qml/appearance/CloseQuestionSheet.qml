import QtQuick
import Tarnel

// Asked when the appearance window closes with unsaved changes: Save, Don't Save or Cancel; a full
// store answers Save with the limit, and the window and the draft stay. Return and Enter press the
// button with the keys, else the default one (Save, or OK under the limit), as a dialog's do.
ModalSheet {
    id: root

    required property AppearanceCloseGuard guard
    property string note: ""

    // The draft is ended: the window may close now.
    signal closeNow()

    sheetWidth: 440
    sheetHeight: column.implicitHeight
    onDismissed: root.open = false
    firstField: saveButton
    onPresented: note = ""

    // A focused button takes Return itself; elsewhere Return is the default one.
    function pressDefault() {
        if (root.note === "") saveButton.clicked()
        else okButton.clicked()
    }
    defaultKeys: KeyRules.AnyReturn
    onDefaultAction: root.pressDefault()

    Column {
        id: column
        objectName: "closeQuestion"
        width: parent.width
        padding: 20
        spacing: 10
        ThemeText {
            objectName: "closeQuestionTitle"
            width: parent.width - 40
            text: root.note !== "" ? root.note : root.guard.question
            size: 14
            weight: "bold"
            wrapMode: Text.Wrap
        }
        ThemeText {
            width: parent.width - 40
            text: root.note !== ""
                  ? "Your changes are still open under Customize. Delete a theme and save, or close without saving."
                  : "If you don't save, the windows go back to the theme in use."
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
                    objectName: "closeCancel"
                    visible: root.note === ""
                    text: "Cancel"
                    onClicked: root.open = false
                }
                SecondaryButton {
                    id: dontSaveButton
                    objectName: "closeDontSave"
                    visible: root.note === ""
                    text: "Don't Save"
                    onClicked: {
                        root.guard.dontSave()
                        root.closeNow()
                        root.open = false
                    }
                }
                PrimaryButton {
                    id: saveButton
                    objectName: "closeSave"
                    visible: root.note === ""
                    text: "Save"
                    onClicked: {
                        // The window closes first: a made sheet's handlers go as it hides.
                        if (root.guard.save()) {
                            root.closeNow()
                            root.open = false
                        } else {
                            root.note = root.guard.fullNote()
                            okButton.forceActiveFocus(Qt.TabFocusReason)
                        }
                    }
                }
                PrimaryButton {
                    id: okButton
                    objectName: "closeFullOK"
                    visible: root.note !== ""
                    text: "OK"
                    onClicked: root.open = false
                }
            }
        }
    }
}
