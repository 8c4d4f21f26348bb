import QtQuick
import Tarnel

// What the panel shows while nothing can be searched: a greeting, the way to sign in or to the
// settings, the demo data, and the panel's keys.
Item {
    id: root

    property bool connected: false
    // Connected to Zoho through the Planwright without a chosen organization, in the quotes mode.
    property bool asksForOrganization: false
    property string shortcutPreset: "commandShiftSpace"
    // The shell has a help window to open.
    property bool offersHelp: false
    // The settings window, where the sign-in is, exists.
    property bool offersSettings: false

    signal showSettings()
    signal tryDemo()

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 60, 520)
        spacing: 18

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "shippingbox.circle"
            size: 54
            color: Theme.colors.accent
        }
        ThemeTitle {
            objectName: "welcomeTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.asksForOrganization ? "Connect Zoho Books in the Planwright." : "Your business. One shortcut away."
            size: 25
            weight: "semibold"
        }
        ThemeText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.asksForOrganization
                  ? "Tarnel uses the organization of your Planwright\nZoho Books connection. Then choose Refresh in Settings."
                  : "Search items, customers, and sales documents\nwithout leaving what you\u2019re doing."
            size: 14
            color: Theme.colors.secondaryText
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            topPadding: 6
            PrimaryButton {
                objectName: "settingsButton"
                visible: root.offersSettings
                text: root.connected ? "Open Settings" : "Sign in to Brimmoral"
                onClicked: root.showSettings()
            }
            SecondaryButton {
                objectName: "tryDemoButton"
                text: "Try the demo"
                onClicked: root.tryDemo()
            }
        }
        ThemeText {
            objectName: "welcomeKeys"
            anchors.horizontalCenter: parent.horizontalCenter
            text: PanelLabels.openSearchKeys(root.shortcutPreset) + " to open \u00B7 " + PanelLabels.key("esc")
                  + " to close" + (root.offersHelp ? " \u00B7 " + PanelLabels.key("⌘H") + " for help" : "")
            size: 11
            color: Theme.colors.secondaryText
        }
    }
}
