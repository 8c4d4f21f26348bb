import QtQuick
import Tarnel

// While a draft runs: the step it is at and its seconds, counted by the row's own ticker so that
// only this row changes each second, and a way to stop it.
Item {
    id: root

    required property AppModel model
    required property DraftSession session

    implicitHeight: Math.max(status.implicitHeight, stop.implicitHeight)

    DraftingRowModel {
        id: ticker
        model: root.model
        session: root.session
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        Spinner {
            anchors.verticalCenter: parent.verticalCenter
            size: 14
        }
        ThemeText {
            id: status
            objectName: "draftingStatus"
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - stop.width - 38
            text: ticker.status
            size: 12
            color: Theme.colors.secondaryText
            elide: Text.ElideRight
        }
    }
    SecondaryButton {
        id: stop
        objectName: "stopDrafting"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        small: true
        text: "Cancel"
        onClicked: root.session.cancel()
        HelpTip { text: "Stop waiting for this draft \u00B7 Esc"; visible: stop.hovered }
    }
}
