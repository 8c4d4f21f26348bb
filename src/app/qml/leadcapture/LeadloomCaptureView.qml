pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarnel

// The "New Lead for Leadloom" window: a header, the tray of pictures, the add actions with the
// count, the model's notice, the note and the footer with the status and the send. Everything it
// shows is the capture model's; everything it does is a call of it or of the shell's two actions.
// What a larger text or a failure's lines push past the window's foot scrolls into sight above the
// footer, which stays in sight.
ThemeWindowBackground {
    id: root

    required property LeadloomCaptureModel capture
    signal grab()
    signal openSettings()

    readonly property bool sending: capture.state === "sending"
    readonly property bool full: capture.room === 0
    readonly property color neutralBorder: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)
    property bool dropping: false
    // Where the keys are as the window opens: a note typed at once is kept.
    KeyRules.firstField: note
    // Ctrl+Return sends, once for each press.
    KeyRules.defaultKeys: KeyRules.CtrlReturn
    KeyRules.onDefaultAction: if (root.capture.canSend) root.capture.send()

    implicitWidth: 620
    implicitHeight: 520

    // Plain Ctrl+V too, whenever no text field takes the paste (a focused field keeps the key).
    KeyRules.commandKeys: ["Ctrl+V", "Ctrl+Shift+V"]
    KeyRules.onCommandKey: {
        if (!root.sending)
            root.capture.pasteClipboard()
    }

    Flickable {
        id: scroller
        objectName: "leadloomScroller"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        anchors.bottomMargin: 14
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 18
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: ThemedScrollBar {}

        FocusReveal {
            flickable: scroller
            content: column
        }

        Column {
            id: column
            objectName: "leadloomColumn"
            x: 18
            y: 18
            width: Math.max(560, root.width - 36)
            spacing: 14

            Column {
                width: parent.width
                spacing: 4
                ThemeTitle {
                    objectName: "leadloomTitle"
                    text: "New lead for Leadloom"
                    size: 20
                }
                ThemeText {
                    width: parent.width
                    textStyle: "caption"
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                    text: "Leadloom reads these pictures and the note together and makes draft leads. You check and confirm each draft in Leadloom before anything is saved to Zoho."
                }
            }

            Item {
                id: tray
                objectName: "leadloomTray"
                width: parent.width
                height: 170
                Accessible.role: Accessible.Grouping
                Accessible.name: "Pictures for Leadloom"

                ThemeShape {
                    anchors.fill: parent
                    radius: 12
                    fill: Theme.alpha(Theme.colors.text, root.dropping ? 0.08 : 0.03)
                    stroke: root.dropping ? Theme.colors.accent : root.neutralBorder
                    strokeWidth: root.dropping ? 2 : 1
                    dashed: root.capture.count === 0
                }

                DropArea {
                    objectName: "leadloomDrop"
                    anchors.fill: parent
                    keys: ["text/uri-list", "application/x-qt-image", "image/png", "image/jpeg", "image/tiff"]
                    onEntered: root.dropping = true
                    onExited: root.dropping = false
                    onDropped: event => {
                        root.dropping = false
                        let format = ""
                        for (const type of ["image/png", "image/jpeg", "image/tiff"]) {
                            if (event.formats.indexOf(type) >= 0) {
                                format = type
                                break
                            }
                        }
                        const data = format !== "" ? event.getDataAsArrayBuffer(format) : new ArrayBuffer(0)
                        root.capture.drop(event.urls, format, data)
                        event.accepted = true
                    }
                }

                Column {
                    objectName: "leadloomEmpty"
                    visible: root.capture.count === 0
                    anchors.centerIn: parent
                    width: parent.width - 40
                    spacing: 6
                    SymbolIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "photo"
                        size: 26
                        color: Theme.colors.secondaryText
                    }
                    ThemeText {
                        objectName: "leadloomEmptyLine"
                        width: parent.width
                        textStyle: "callout"
                        color: Theme.colors.secondaryText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Drag screenshots or photos here, paste them, or grab part of the screen"
                              + (root.capture.shortcutOff ? "" : " with " + root.capture.shortcutTitle) + "."
                    }
                    ThemeText {
                        width: parent.width
                        textStyle: "caption"
                        color: Theme.colors.secondaryText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "Up to 10 pictures are read together: a conversation over three screenshots becomes one lead; a list of ten businesses becomes ten drafts."
                    }
                }

                Flickable {
                    visible: root.capture.count > 0
                    anchors.fill: parent
                    contentWidth: tiles.width + 20
                    contentHeight: height
                    clip: true
                    flickableDirection: Flickable.HorizontalFlick

                    Row {
                        id: tiles
                        x: 10
                        y: 10
                        spacing: 10
                        Repeater {
                            model: root.capture.tiles
                            delegate: Item {
                                id: tile
                                required property var modelData
                                objectName: "leadloomTile"
                                width: 176
                                height: 136
                                Accessible.role: Accessible.Graphic
                                Accessible.name: tile.modelData.label

                                ThemeShape {
                                    anchors.fill: parent
                                    radius: 10
                                    fill: Theme.alpha(Theme.colors.text, 0.05)
                                    stroke: root.neutralBorder
                                    strokeWidth: 1
                                }
                                Image {
                                    x: 4
                                    y: 4
                                    width: 168
                                    height: 128
                                    source: tile.modelData.thumbnail
                                    fillMode: Image.PreserveAspectFit
                                    sourceSize.width: 336
                                    sourceSize.height: 256
                                    asynchronous: false
                                }
                                SecondaryButton {
                                    objectName: "leadloomRemove"
                                    anchors.top: parent.top
                                    anchors.right: parent.right
                                    anchors.margins: 4
                                    small: true
                                    symbol: "xmark.circle.fill"
                                    text: ""
                                    enabled: !root.sending
                                    Accessible.name: "Remove picture " + tile.modelData.number
                                    onClicked: root.capture.remove(tile.modelData.number - 1)
                                }
                            }
                        }
                    }
                }
            }

            Row {
                width: parent.width
                spacing: 8
                SecondaryButton {
                    id: grabButton
                    objectName: "leadloomGrab"
                    text: "Grab part of screen"
                    symbol: "plus.circle"
                    enabled: !root.full && !root.sending
                    Accessible.description: root.capture.shortcutOff ? "Choose a shortcut in Settings › Leadloom"
                                                                      : "Shortcut: " + root.capture.shortcutTitle
                    onClicked: root.grab()
                }
                SecondaryButton {
                    id: pasteButton
                    objectName: "leadloomPaste"
                    text: "Paste"
                    symbol: "doc.on.clipboard"
                    enabled: !root.sending
                    Accessible.description: "Ctrl+Shift+V"
                    onClicked: root.capture.pasteClipboard()
                }
                SecondaryButton {
                    id: chooseButton
                    objectName: "leadloomChoose"
                    text: "Choose…"
                    symbol: "photo"
                    enabled: !root.full && !root.sending
                    onClicked: root.capture.choose()
                }
                Item {
                    width: parent.width - grabButton.width - pasteButton.width - chooseButton.width - count.width - 32
                    height: 1
                }
                ThemeText {
                    id: count
                    objectName: "leadloomCount"
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: "caption"
                    color: Theme.colors.secondaryText
                    text: root.capture.reading ? "Reading pictures…" : root.capture.count + " of 10 pictures"
                }
            }

            ThemeText {
                objectName: "leadloomNotice"
                visible: root.capture.notice !== ""
                width: parent.width
                textStyle: "caption"
                color: Theme.colors.warning
                wrapMode: Text.Wrap
                text: root.capture.notice
            }

            Column {
                width: parent.width
                spacing: 4
                Item {
                    width: parent.width
                    height: noteLabel.implicitHeight
                    ThemeText {
                        id: noteLabel
                        textStyle: "caption"
                        weight: "medium"
                        text: "Note (optional)"
                    }
                    ThemeText {
                        objectName: "leadloomNoteCount"
                        anchors.right: parent.right
                        visible: root.capture.noteCount > 18000
                        textStyle: "caption"
                        color: root.capture.noteCount > 20000 ? Theme.colors.warning : Theme.colors.secondaryText
                        text: root.capture.noteCount + " of 20000"
                    }
                }
                // Past its most height the note scrolls inside, its cursor kept in sight.
                TextBox {
                    id: noteScroller
                    objectName: "leadloomNoteBox"
                    width: parent.width
                    leastHeight: 64
                    mostHeight: 110

                    ThemedEditor {
                        id: note
                        objectName: "leadloomNote"
                        enabled: !root.sending
                        text: root.capture.note
                        Accessible.name: "Note for Leadloom"
                        onTextChanged: if (text !== root.capture.note) root.capture.note = text
                        // The window opens on its note to go on with: what was added from the
                        // clipboard as it opened stays before the cursor.
                        Component.onCompleted: cursorPosition = length
                        // The note pastes text; a copied picture goes where it can be used, into the batch,
                        // once per press.
                        Keys.onPressed: event => {
                            if (event.matches(StandardKey.Paste) && !event.isAutoRepeat && root.capture.pastePictureIntoBatch())
                                event.accepted = true
                        }
                    }
                }
            }
        }
    }

    // The footer stays in sight below what scrolls: the status, its "Open Settings", and the
    // buttons that clear and send.
    Row {
        id: footer
        objectName: "leadloomFooter"
        x: 18
        y: root.height - height - 18
        width: column.width
        spacing: 10
        Column {
            id: status
            objectName: "leadloomStatus"
            width: parent.width - (clearButton.visible ? clearButton.width + 10 : 0)
                   - (reviewButton.visible ? reviewButton.width + 10 : 0) - sendButton.width - 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            ThemeText {
                objectName: "leadloomStatusLine"
                width: parent.width
                textStyle: "caption"
                wrapMode: Text.Wrap
                color: {
                    switch (root.capture.state) {
                    case "sent": return Theme.colors.success
                    case "failed": return Theme.colors.warning
                    case "sending": return Theme.colors.text
                    default: return Theme.colors.secondaryText
                    }
                }
                text: {
                    switch (root.capture.state) {
                    case "sending": return "Sending to Leadloom…"
                    case "sent":
                        return root.capture.sentDemo ? "✓ Demo: nothing was sent. Signed in, Leadloom's review would open now."
                                                     : "✓ Sent. Leadloom is reading it; the review opened in your browser."
                    case "failed": return root.capture.failure
                    default:
                        return root.capture.isDemo ? "Demo: Send to Leadloom shows what happens, but nothing is sent."
                                                   : "Leadloom reads it in a few seconds to a minute."
                    }
                }
            }
            SecondaryButton {
                objectName: "leadloomOpenSettings"
                visible: root.capture.failureNeedsSettings
                small: true
                text: "Open Settings"
                onClicked: root.openSettings()
            }
        }
        SecondaryButton {
            id: clearButton
            objectName: "leadloomClear"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.capture.count > 0 || root.capture.note.length > 0
            enabled: !root.sending
            text: "Clear"
            onClicked: root.capture.clear()
        }
        SecondaryButton {
            id: reviewButton
            objectName: "leadloomReview"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.capture.state === "sent" && !root.capture.sentDemo
            text: "Open review"
            onClicked: root.capture.openReview()
        }
        PrimaryButton {
            id: sendButton
            objectName: "leadloomSend"
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.capture.canSend
            text: "Send to Leadloom"
            Accessible.description: "Ctrl+Enter"
            onClicked: root.capture.send()
        }
    }
}
