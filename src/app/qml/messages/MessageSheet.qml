import QtQuick
import Tarnel

// The sheet in which the staff check and send one customer message: a view over the message
// model. Every edit goes to the model, which clears a pending repeat warning; Escape and "Cancel"
// close the message, Ctrl+Return sends it while the send button is enabled.
ModalSheet {
    id: root

    required property CustomerMessageModel messages

    // The "Settings" button's way to the settings; the presenter closes the message first.
    signal settingsRequested()

    readonly property bool busy: messages.loading || messages.sending

    defaultKeys: KeyRules.CtrlReturn
    onDefaultAction: if (sendButton.enabled) root.messages.send()

    open: messages.isOpen
    // The address waits for the record to be read again.
    firstField: toField
    sheetWidth: 520
    sheetHeight: sheetColumn.implicitHeight + 48
    onDismissed: root.messages.close()

    component FieldLabel: ThemeText {
        size: 11.5
        weight: "medium"
        color: Theme.colors.secondaryText
    }

    // A sentence the user may need to copy: selectable, wrapping, in the warning colour.
    component WarningNote: TextEdit {
        readOnly: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        font: (Theme.revision, Theme.fontOf(12, "", ""))
        color: Theme.colors.warning
        selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
        selectedTextColor: Theme.colors.text
    }

    Column {
        id: sheetColumn
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, spinner.height)
            ThemeText {
                id: heading
                objectName: "messageTitle"
                width: parent.width - spinner.width - 8
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                weight: "semibold"
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: root.messages.title
            }
            Spinner {
                id: spinner
                objectName: "messageBusy"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.busy
            }
        }

        Column {
            width: parent.width
            spacing: 4
            FieldLabel {
                text: root.messages.isText ? "Mobile number" : "Email address"
            }
            ThemedField {
                id: toField
                objectName: "messageTo"
                width: parent.width
                enabled: !root.busy
                text: root.messages.to
                placeholderText: root.messages.isText ? "(617) 555-0100" : "customer@example.com"
                Accessible.name: root.messages.isText ? "Mobile number" : "Email address"
                onTextEdited: root.messages.setTo(text)
            }
        }

        Column {
            visible: !root.messages.isText
            width: parent.width
            spacing: 4
            FieldLabel {
                text: "Subject"
            }
            ThemedField {
                objectName: "messageSubject"
                width: parent.width
                enabled: !root.busy
                text: root.messages.subject
                placeholderText: "Subject"
                Accessible.name: "Subject"
                onTextEdited: root.messages.setSubject(text)
            }
        }

        Column {
            width: parent.width
            spacing: 4
            Item {
                width: parent.width
                height: messageLabel.implicitHeight
                FieldLabel {
                    id: messageLabel
                    text: "Message"
                }
                ThemeText {
                    objectName: "messageCounter"
                    visible: root.messages.isText
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    size: 11
                    design: "monospaced"
                    color: root.messages.overLimit ? Theme.colors.warning : Theme.colors.secondaryText
                    text: root.messages.counter
                }
            }
            TextBox {
                width: parent.width
                height: root.messages.isText ? 140 : 220

                ThemedEditor {
                    id: editor
                    objectName: "messageBody"
                    padding: 6
                    font: (Theme.revision, Theme.fontOf(13, "", ""))
                    enabled: !root.busy
                    text: root.messages.body
                    textFormat: TextEdit.PlainText
                    Accessible.name: "Message"
                    // The model already holds a text it gives back; writing it again would move the cursor.
                    onTextChanged: if (text !== root.messages.body) root.messages.setBody(text)
                }
            }
        }

        Item {
            width: parent.width
            height: Math.max(note.implicitHeight, settingsButton.visible ? settingsButton.implicitHeight : 0)
            ThemeText {
                id: note
                objectName: "messageNote"
                width: parent.width - (settingsButton.visible ? settingsButton.width + 8 : 0)
                anchors.verticalCenter: parent.verticalCenter
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: root.messages.note
            }
            SecondaryButton {
                id: settingsButton
                objectName: "messageSettings"
                visible: root.messages.needsSender
                small: true
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Settings"
                onClicked: {
                    root.messages.close()
                    root.settingsRequested()
                }
            }
        }

        WarningNote {
            objectName: "messageError"
            visible: root.messages.error !== ""
            width: parent.width
            selectByMouse: true
            text: root.messages.error
        }

        WarningNote {
            objectName: "messageConfirm"
            visible: root.messages.confirm !== ""
            width: parent.width
            selectByMouse: false
            text: root.messages.confirm
        }

        Item {
            width: parent.width
            height: Math.max(cancelButton.implicitHeight, sendButton.implicitHeight)
            SecondaryButton {
                id: cancelButton
                objectName: "messageCancel"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Cancel"
                onClicked: root.messages.close()
            }
            PrimaryButton {
                id: sendButton
                objectName: "messageSend"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: !root.busy
                text: root.messages.sendTitle
                onClicked: root.messages.send()
            }
        }
    }
}
