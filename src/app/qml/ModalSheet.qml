import QtQuick
import Tarnel

// A sheet over the view that opened it: the ground behind it dims and takes every click, the sheet
// sits centred on its own surface and keeps the keyboard while it is open. Escape asks to close it;
// whoever opened it decides, through `open`, whether it stays.
FocusScope {
    id: root

    default property alias content: body.data
    // Whether the sheet is shown; the opener owns this value.
    property bool open: false
    property real sheetWidth: 720
    // The height the content asks for; the sheet never grows past the window.
    property real sheetHeight: body.childrenRect.height

    // Tells the panel that its keys, Escape included, are the sheet's while it has the focus.
    readonly property bool isModalSheet: true

    signal dismissed()

    anchors.fill: parent
    visible: open
    focus: open
    z: 100

    onOpenChanged: if (open) forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.32
    }
    // Clicks and wheel turns outside the sheet stop here instead of reaching the views behind it.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        id: surface
        objectName: "sheetSurface"
        width: Math.min(root.sheetWidth, root.width - 24)
        height: Math.min(root.sheetHeight, root.height - 24)
        anchors.centerIn: parent
        radius: (Theme.revision, Theme.radius(12))
        color: Theme.colors.elevated
        border.color: Theme.primary(0.2)
        border.width: 1
        clip: true

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
        Item {
            id: body
            anchors.fill: parent
        }
    }

    Keys.onEscapePressed: event => {
        event.accepted = true
        root.dismissed()
    }
}
