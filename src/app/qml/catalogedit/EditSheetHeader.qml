import QtQuick
import Tarnel

// The top of the item and package edit sheets: title and subtitle, a busy indicator, and the lines
// that say why nothing can be changed (demo, editing unavailable with a way to the settings, the
// record locked). Absent lines take no room.
Column {
    id: root

    property string title
    property string subtitle
    property bool busy
    property string demoNotice
    property string blocker
    property string locked
    property bool settingsEnabled: true

    signal settingsRequested()

    spacing: 10

    Item {
        width: root.width
        height: Math.max(heading.implicitHeight, spinner.height)
        Column {
            id: heading
            width: parent.width - spinner.width - 8
            spacing: 4
            ThemeText {
                objectName: "editSheetTitle"
                text: root.title
                size: 20
                weight: "semibold"
            }
            ThemeText {
                objectName: "editSheetSubtitle"
                width: parent.width
                size: 12
                color: Theme.colors.secondaryText
                elide: Text.ElideRight
                maximumLineCount: 1
                text: root.subtitle
            }
        }
        Spinner {
            id: spinner
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.busy
        }
    }

    ThemeText {
        objectName: "editSheetDemoNotice"
        visible: root.demoNotice !== ""
        width: root.width
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: root.demoNotice
    }

    Item {
        objectName: "editSheetBlocker"
        visible: root.blocker !== ""
        width: root.width
        height: visible ? Math.max(blockerText.implicitHeight, settingsButton.implicitHeight) : 0
        ThemeText {
            id: blockerText
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - settingsButton.width - 10
            size: 12
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: root.blocker
        }
        SecondaryButton {
            id: settingsButton
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            small: true
            text: "Settings"
            enabled: root.settingsEnabled
            onClicked: root.settingsRequested()
        }
    }

    Row {
        objectName: "editSheetLocked"
        visible: root.locked !== ""
        width: root.width
        spacing: 6
        SymbolIcon {
            id: lockSymbol
            name: "lock"
            size: 13
            color: Theme.colors.warning
        }
        ThemeText {
            width: parent.width - lockSymbol.width - 6
            size: 12
            color: Theme.colors.warning
            wrapMode: Text.Wrap
            text: root.locked
        }
    }
}
