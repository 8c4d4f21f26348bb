import QtQuick
import Tarnel

// Why a sales list cannot be shown now, with Settings to put it right (left out of PR previews).
Row {
    id: root

    required property string message
    required property bool preview

    signal settings()

    spacing: 8
    ThemeText {
        width: root.width - (settingsButton.visible ? settingsButton.width + root.spacing : 0)
        anchors.verticalCenter: parent.verticalCenter
        text: root.message
        size: 12.5
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    SecondaryButton {
        id: settingsButton
        objectName: "salesSettings"
        visible: !root.preview
        anchors.verticalCenter: parent.verticalCenter
        text: "Settings"
        small: true
        onClicked: root.settings()
    }
}
