import QtQuick
import Tarnel

// The review of a quote to import before it replaces the estimate: the copied text in an editor,
// or the card of a quote picture in its place, a drop zone and "Choose picture…", the error line
// and the buttons. The pane hosts it in its sheet and owns every value it shows.
Item {
    id: root

    required property QuotePaneState paneState

    readonly property bool busy: paneState.importBusy
    readonly property bool dropTargeted: drop.containsDrag

    // The sheet's default action (Ctrl+Return), which its window's key layer runs.
    function importIfReady() {
        if (root.paneState.canImport)
            root.paneState.runImport()
    }
    function focusEditor() {
        if (!root.paneState.hasImportPicture)
            editor.forceActiveFocus()
    }

    width: parent ? parent.width : 560
    implicitHeight: column.implicitHeight + 48
    // The sheet opens on the clipboard's text or an assistant's: selected whole, so that a paste or
    // a typed key replaces it rather than adding a second quote to it.
    Component.onCompleted: {
        root.focusEditor()
        editor.selectAll()
    }

    Column {
        id: column
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 14

        ThemeText {
            objectName: "importTitle"
            text: "Import a quote"
            size: 20
            weight: "semibold"
            heading: true
        }
        ThemeText {
            width: parent.width
            text: "Paste a quote copied with Copy text or Copy simple, or use a quote picture made by Tarnel. Importing replaces the current estimate and recalculates its totals."
            size: 12
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }

        TextBox {
            visible: !root.paneState.hasImportPicture
            width: parent.width
            height: 230

            ThemedEditor {
                id: editor
                objectName: "importText"
                padding: 8
                font: (Theme.revision, Theme.fontOf(12, "", "monospaced"))
                enabled: !root.busy
                text: root.paneState.quoteImportText
                textFormat: TextEdit.PlainText
                Accessible.name: "Copied quote text"
                // The state already holds a text it gives back; writing it again would move the cursor.
                onTextChanged: if (text !== root.paneState.quoteImportText) root.paneState.quoteImportText = text
            }
        }

        Card {
            objectName: "importPictureCard"
            visible: root.paneState.hasImportPicture
            width: parent.width
            tint: Theme.colors.accent
            height: Math.max(230, card.implicitHeight + 28)

            Column {
                id: card
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 8
                Row {
                    spacing: 6
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "photo"
                        size: 14
                        color: Theme.colors.accent
                    }
                    ThemeText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Quote picture"
                        size: 13
                        weight: "semibold"
                        color: Theme.colors.accent
                    }
                }
                ThemeText {
                    objectName: "importPictureSummary"
                    width: parent.width
                    text: root.paneState.importPictureSummary
                    textFormat: Text.PlainText
                    size: 13
                    wrapMode: Text.Wrap
                }
                ThemeText {
                    width: parent.width
                    text: "Its items, prices, and customer come back with the picture's name, phone, project, quote number, and picture charges."
                    size: 11
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
                ThemeLink {
                    objectName: "useTextInstead"
                    text: "Use text instead"
                    size: 12
                    onActivated: {
                        root.paneState.useImportText()
                        editor.forceActiveFocus()
                    }
                }
            }
        }

        Item {
            objectName: "importDropZone"
            width: parent.width
            height: zone.implicitHeight + 20
            enabled: !root.busy
            Accessible.name: "Quote picture"

            ThemeShape {
                anchors.fill: parent
                radius: (Theme.cornerRevision, Theme.radius(8))
                fill: "transparent"
                stroke: root.dropTargeted ? Theme.colors.accent : Theme.alpha(Theme.colors.secondaryText, 0.4)
                strokeWidth: 1
                dashed: true
            }
            DropArea {
                id: drop
                anchors.fill: parent
                onDropped: event => {
                    if (event.hasUrls && event.urls.length > 0) {
                        root.paneState.showImportPictureFile(event.urls[0])
                        event.accepted = true
                        return
                    }
                    // PNG first, then any other picture type.
                    let format = ""
                    for (const each of event.formats) {
                        if (each === "image/png" || (format === "" && each.startsWith("image/")))
                            format = each
                    }
                    if (format === "") {
                        event.accepted = false
                        return
                    }
                    root.paneState.showImportPictureData(event.getDataAsArrayBuffer(format))
                    event.accepted = true
                }
            }
            Row {
                id: zone
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 10
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "photo"
                    size: 16
                    color: root.dropTargeted ? Theme.colors.accent : Theme.colors.secondaryText
                }
                ThemeText {
                    objectName: "importDropText"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x - chooser.width - 10
                    text: root.paneState.hasImportPicture ? "Drop another quote picture here" : "Drop a quote picture here"
                    size: 12
                    color: Theme.colors.secondaryText
                    elide: Text.ElideRight
                }
                SecondaryButton {
                    id: chooser
                    objectName: "choosePicture"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Choose picture\u2026"
                    onClicked: root.paneState.chooseImportPicture()
                }
            }
        }

        TextEdit {
            objectName: "importError"
            visible: root.paneState.quoteImportError !== ""
            width: parent.width
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font: (Theme.revision, Theme.fontOf(12, "", ""))
            color: Theme.colors.danger
            selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
            selectedTextColor: Theme.colors.text
            text: root.paneState.quoteImportError
        }

        Item {
            width: parent.width
            height: importButton.implicitHeight
            SecondaryButton {
                objectName: "importCancel"
                text: "Cancel"
                onClicked: root.paneState.closeQuoteImport()
            }
            PrimaryButton {
                id: importButton
                objectName: "importAndReplace"
                anchors.right: parent.right
                text: "Import and replace"
                enabled: root.paneState.canImport
                onClicked: root.paneState.runImport()
            }
        }
    }
}
