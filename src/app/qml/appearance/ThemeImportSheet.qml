import QtQuick
import Tarnel

// The sheet that brings in a theme made elsewhere: a share code or a theme file's text, pasted or
// read from a file. A theme that reads is added and put in use, and the sheet closes with a notice;
// otherwise the problem shows under the text, which is kept.
ModalSheet {
    id: root

    property string problem: ""

    // Called once as the sheet is to close: the notice to show, or empty.
    signal done(string text)

    function finish(answer: var) {
        if (answer.text !== undefined) editor.text = answer.text
        if (answer.done !== undefined) root.done(answer.done)
        else if (answer.problem !== undefined) root.problem = answer.problem
    }
    function importText() {
        if (editor.text.trim() === "") return
        finish(importer.importText(editor.text))
    }

    sheetWidth: 520
    sheetHeight: column.implicitHeight
    onDismissed: root.done("")
    firstField: editor
    onPresented: {
        problem = ""
        // A code found on the clipboard is selected whole: a paste or a typed key replaces it.
        editor.text = importer.clipboardCode()
        editor.selectAll()
    }
    defaultKeys: KeyRules.AnyReturn
    onDefaultAction: root.importText()

    ThemeImport {
        id: importer
        onFileImported: answer => root.finish(answer)
    }

    Rectangle {
        anchors.fill: column
        radius: (Theme.cornerRevision, Theme.radius(10))
        color: Theme.colors.background
    }
    Column {
        id: column
        objectName: "themeImportSheet"
        width: parent.width
        padding: 22
        spacing: 12

        ThemeText {
            text: "Import a theme"
            size: 17
            weight: "semibold"
        }
        ThemeText {
            width: parent.width - 44
            text: "Paste a share code (it starts brimmoral-theme:v1.) or a theme file's text, or choose a theme file. Tarnel on a Linux computer, a Windows PC, or a phone makes them."
            textStyle: "callout"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        TextBox {
            width: parent.width - 44
            leastHeight: 140
            mostHeight: linesTall(14)

            ThemedEditor {
                id: editor
                objectName: "importText"
                font: (Theme.revision, Theme.fontOf(11.5, "", "monospaced"))
                wrapMode: TextEdit.WrapAnywhere
                // Return is the sheet's Import, as in its button row, once per press; a share code
                // is one line.
                Keys.onReturnPressed: event => {
                    event.accepted = true
                    if (!event.isAutoRepeat)
                        root.importText()
                }
                Keys.onEnterPressed: event => {
                    event.accepted = true
                    if (!event.isAutoRepeat)
                        root.importText()
                }
            }
        }
        ThemeText {
            objectName: "importProblem"
            visible: root.problem !== ""
            width: parent.width - 44
            text: root.problem
            textStyle: "callout"
            color: Theme.colors.warning
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width - 44
            height: importButton.implicitHeight
            SecondaryButton {
                objectName: "chooseFile"
                text: "Choose File…"
                onClicked: importer.chooseFile()
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                SecondaryButton {
                    objectName: "cancelImport"
                    text: "Cancel"
                    onClicked: root.done("")
                }
                PrimaryButton {
                    id: importButton
                    objectName: "importTheme"
                    text: "Import"
                    enabled: editor.text.trim() !== ""
                    onClicked: root.importText()
                }
            }
        }
    }
}
