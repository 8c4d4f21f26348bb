import QtQuick
import Tarnel

// Where a picture or PDF of the list comes in: pasted, chosen or dropped. While one is read it
// says how far the AI is and offers Stop.
Item {
    id: root

    required property CabinetListSheet sheet
    readonly property bool targeted: drop.containsDrag

    implicitHeight: content.implicitHeight + 20
    Accessible.name: "Picture of a list"

    ThemeShape {
        anchors.fill: parent
        radius: (Theme.cornerRevision, Theme.radius(8))
        fill: "transparent"
        stroke: root.targeted ? Theme.colors.accent : Theme.alpha(Theme.colors.secondaryText, 0.4)
        strokeWidth: 1
        dashed: true
    }

    DropArea {
        id: drop
        objectName: "pictureDrop"
        anchors.fill: parent
        keys: ["text/uri-list", "image/png", "image/jpeg", "image/tiff", "image/heic", "application/pdf"]
        onDropped: event => {
            const format = root.sheet.dropFormat(event.formats)
            const data = format !== "" ? event.getDataAsArrayBuffer(format) : new ArrayBuffer(0)
            event.accepted = root.sheet.dropPicture(event.urls, format, data)
        }
    }

    Row {
        id: content
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 10

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "photo"
            size: 18
            color: root.targeted ? Theme.colors.accent : Theme.colors.secondaryText
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - buttons.width - 10
            spacing: 3
            ThemeText {
                objectName: "pictureStatus"
                visible: root.sheet.picturing
                text: root.sheet.pictureStatus
                size: 12
                color: Theme.colors.secondaryText
                Component.onCompleted: Tips.keepClear(this)
            }
            ThemeText {
                visible: !root.sheet.picturing
                width: parent.width
                text: "Have a picture or PDF of the list? Paste or drop it here, or choose one."
                size: 12
                wrapMode: Text.Wrap
            }
            ThemeText {
                objectName: "pictureMessage"
                visible: !root.sheet.picturing && root.sheet.pictureMessage !== ""
                width: parent.width
                text: root.sheet.pictureMessage
                size: 11
                wrapMode: Text.Wrap
                color: root.sheet.pictureFailed ? Theme.colors.danger : Theme.colors.secondaryText
            }
            ThemeText {
                visible: !root.sheet.picturing
                width: parent.width
                text: root.sheet.pictureSetup
                size: 11
                wrapMode: Text.Wrap
                color: Theme.colors.faintText
            }
        }
        Row {
            id: buttons
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Spinner {
                visible: root.sheet.picturing
                anchors.verticalCenter: parent.verticalCenter
                size: 14
            }
            SecondaryButton {
                objectName: "pictureStop"
                visible: root.sheet.picturing
                small: true
                text: "Stop"
                onClicked: root.sheet.stop()
            }
            SecondaryButton {
                id: pasteButton
                visible: !root.sheet.picturing && root.sheet.hasAssistant
                small: true
                text: "Paste picture"
                onClicked: root.sheet.pastePicture()
                HelpTip { text: "Read a picture or PDF copied to the clipboard, such as a screenshot"; visible: pasteButton.hovered }
            }
            SecondaryButton {
                id: chooseButton
                visible: !root.sheet.picturing && root.sheet.hasAssistant
                small: true
                text: "Choose picture…"
                onClicked: root.sheet.choosePicture()
                HelpTip { text: "Choose a picture or a PDF of the list"; visible: chooseButton.hovered }
            }
            SecondaryButton {
                visible: !root.sheet.picturing && !root.sheet.hasAssistant
                small: true
                text: "Open Settings"
                onClicked: root.sheet.openSettings()
            }
        }
    }
}
