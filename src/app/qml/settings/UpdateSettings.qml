import QtQuick
import QtQuick.Layouts
import Tarnel

// The Updates section's rows: the running version and, on a build that checks for updates, the
// automatic checks, the update button and where the checks go; otherwise why it does not check.
ColumnLayout {
    id: root

    required property SettingsPageState page

    spacing: 13

    RowLayout {
        spacing: 8
        ThemeText {
            text: "Version"
            color: Theme.colors.secondaryText
        }
        ThemeText {
            objectName: "versionValue"
            text: root.page.version
        }
    }
    ThemedCheckbox {
        objectName: "automaticChecks"
        visible: root.page.checksForUpdates
        text: "Check for updates automatically"
        checked: root.page.automaticallyChecks
        onToggled: root.page.automaticallyChecks = checked
    }
    RowLayout {
        visible: root.page.checksForUpdates
        SecondaryButton {
            objectName: "updateButton"
            text: root.page.updateButton
            enabled: root.page.canUpdate
            onClicked: root.page.checkForUpdates()
        }
        Item { Layout.fillWidth: true }
    }
    ThemeText {
        objectName: "updateCaption"
        Layout.fillWidth: true
        text: root.page.updateCaption
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
}
