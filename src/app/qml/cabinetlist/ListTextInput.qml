import QtQuick
import Tarnel

// The sheet's text stage: the list to paste or type, its error, the picture bar and the match.
Column {
    id: root

    required property CabinetListSheet sheet
    // The height the sheet gives the stage: the list's box takes what the rest leaves, so that
    // Cancel and "Match to catalog" stay in sight at a larger text.
    property real room: 10000
    readonly property real others: title.implicitHeight + blurb.implicitHeight
                                   + (error.visible ? error.implicitHeight + spacing : 0)
                                   + pictureBar.implicitHeight + footer.height + spacing * 4

    spacing: 14

    function focusText() {
        editor.forceActiveFocus()
    }

    ThemeText {
        id: title
        text: "Paste a cabinet list"
        size: 20
        weight: "semibold"
        heading: true
    }
    ThemeText {
        id: blurb
        width: parent.width
        text: "Paste a customer's list: lines from an email, rows from a spreadsheet, or another retailer's quote. Tarnel matches each line to the catalog on this computer; nothing changes until you add it."
        size: 12
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    TextBox {
        width: parent.width
        height: Math.max(120, Math.min(300, root.room - root.others))

        ThemedEditor {
            id: editor
            objectName: "listEditor"
            padding: 8
            font: (Theme.revision, Theme.fontOf(12, "", "monospaced"))
            text: root.sheet.text
            onTextChanged: if (text !== root.sheet.text) root.sheet.text = text
            Accessible.name: "Cabinet list"
            Keys.onPressed: event => {
                if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && (event.modifiers & Qt.ControlModifier)) {
                    event.accepted = true
                    if (root.sheet.canMatch && !event.isAutoRepeat) root.sheet.match()
                } else if (event.matches(StandardKey.Paste)) {
                    // A paste past the list's limit is refused before the editor lays it out.
                    event.accepted = true
                    if (root.sheet.takesPaste(editor.length, editor.selectionEnd - editor.selectionStart))
                        editor.paste()
                }
            }
            // The sheet opens on text the salesperson did not type (the clipboard's, an assistant's):
            // it is selected whole, so that the paste the title asks for, or a typed key, replaces it.
            Component.onCompleted: {
                selectAll()
                if (root.visible)
                    forceActiveFocus()
            }

            // A middle-click's paste of the desktop's selection is refused past the list's limit as a
            // paste is; within it, the editor takes it as usual.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.MiddleButton
                onPressed: mouse => {
                    mouse.accepted = !root.sheet.takesSelectionPaste(editor.length, editor.selectionEnd - editor.selectionStart)
                }
            }
            // The editor takes no drops of its own: dropped text is put where it is dropped, on a line
            // of its own after the last character. A text past the limit is refused as a paste is,
            // already as it comes over the editor: a drag source learns what a drop will do from that
            // answer, so one that offered to move the text hears that nothing was taken and keeps it.
            // Files belong to the picture bar.
            DropArea {
                objectName: "listTextDrop"
                anchors.fill: parent
                keys: ["text/plain"]
                onEntered: drag => {
                    drag.accepted = drag.hasText && !drag.hasUrls && root.sheet.takesDrop(editor.length, drag.text)
                }
                onDropped: drop => {
                    const at = editor.positionAt(drop.x, drop.y)
                    const put = drop.hasText && !drop.hasUrls ? root.sheet.droppedText(at, drop.text) : ""
                    if (put === "") {
                        drop.accepted = false
                        return
                    }
                    editor.forceActiveFocus()
                    editor.insert(at, put)
                    editor.cursorPosition = at + put.length
                    drop.acceptProposedAction()
                }
            }
        }
    }
    ThemeText {
        id: error
        objectName: "listError"
        visible: root.sheet.error !== ""
        width: parent.width
        text: root.sheet.error
        size: 12
        color: Theme.colors.danger
        wrapMode: Text.Wrap
    }
    PictureBar {
        id: pictureBar
        width: parent.width
        sheet: root.sheet
    }
    Item {
        id: footer
        width: parent.width
        height: matchButton.height
        SecondaryButton {
            objectName: "listCancel"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: "Cancel"
            onClicked: root.sheet.cancel()
        }
        PrimaryButton {
            id: matchButton
            objectName: "matchButton"
            anchors.right: parent.right
            text: root.sheet.matching ? "Matching…" : "Match to catalog"
            enabled: root.sheet.canMatch
            onClicked: root.sheet.match()
        }
    }

    onVisibleChanged: if (visible) editor.forceActiveFocus()

    Connections {
        target: root.sheet
        function onTextFocusWanted() { editor.forceActiveFocus() }
    }
}
