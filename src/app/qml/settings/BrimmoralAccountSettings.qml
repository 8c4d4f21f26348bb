import QtQuick
import QtQuick.Layouts
import Tarnel

// The Brimmoral account: the one sign-in of the application, the Zoho organization its Planwright
// connection uses, the catalog sync, what the sign-in gives, the payment links older versions left,
// and the session's and the model's messages. Everything is read from the models; every button
// calls one of their operations. A PR preview shows it all disabled.
SettingsSection {
    id: root

    required property AppModel model

    readonly property AccountSettingsState account: AccountSettingsState {
        model: root.model
    }
    readonly property var texts: account.texts

    // Under "Open the Planwright", when no browser opened it.
    component PlanwrightNotOpened: ThemeText {
        objectName: "planwrightNotOpened"
        Layout.fillWidth: true
        visible: text !== ""
        textStyle: "caption"
        color: Theme.colors.warning
        wrapMode: Text.Wrap
    }

    title: "Brimmoral account"
    symbol: "person.crop.circle"

    ColumnLayout {
        objectName: "accountRows"
        Layout.fillWidth: true
        spacing: 13
        enabled: !root.account.preview

        // A sign-in whose page no browser opened: its address, to open by hand while the sign-in
        // waits, and "Cancel sign-in" beside the sign-in button below.
        ColumnLayout {
            objectName: "unopenedSignIn"
            Layout.fillWidth: true
            visible: root.account.unopenedSignInPage !== ""
            spacing: 6
            ThemeText {
                objectName: "unopenedSignInLine"
                Layout.fillWidth: true
                text: root.texts.browserNotOpened
                textStyle: "callout"
                color: Theme.colors.warning
                wrapMode: Text.Wrap
            }
            TextBox {
                Layout.fillWidth: true
                leastHeight: 0

                ThemedEditor {
                    objectName: "unopenedSignInAddress"
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    text: root.account.unopenedSignInPage
                    Accessible.name: "Sign-in page address"
                }
            }
            SecondaryButton {
                objectName: "copySignInAddress"
                text: "Copy address"
                onClicked: root.account.copySignInPage()
            }
        }

        // Signed out.
        ColumnLayout {
            objectName: "signedOut"
            Layout.fillWidth: true
            visible: !root.account.signedIn
            spacing: 13

            ThemeText {
                Layout.fillWidth: true
                text: root.texts.zoho
                textStyle: "callout"
                wrapMode: Text.Wrap
            }
            ThemeText {
                Layout.fillWidth: true
                text: root.texts.appearance
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                PrimaryButton {
                    objectName: "signInButton"
                    text: root.account.signingIn ? "Signing in\u2026" : "Sign in to Brimmoral"
                    enabled: !root.account.signingIn
                    onClicked: root.account.signIn()
                }
                Spinner {
                    visible: root.account.signingIn
                    size: 14
                }
                SecondaryButton {
                    objectName: "cancelSignInButton"
                    visible: root.account.signingIn
                    text: "Cancel sign-in"
                    onClicked: root.account.cancelSignIn()
                }
                Item { Layout.fillWidth: true }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                ThemeText {
                    Layout.fillWidth: true
                    text: root.texts.needsAccount
                    textStyle: "caption"
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
                ThemeLink {
                    objectName: "openPlanwright"
                    text: "Open the Planwright"
                    activeFocusOnTab: true
                    textStyle: "caption"
                    onActivated: root.account.openPlanwright()
                }
            }
            PlanwrightNotOpened { text: root.account.planwrightNotOpened }
            ThemeText {
                Layout.fillWidth: true
                text: root.texts.edits
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }

        // Signed in.
        ColumnLayout {
            objectName: "signedIn"
            Layout.fillWidth: true
            visible: root.account.signedIn
            spacing: 13

            RowLayout {
                Layout.fillWidth: true
                SymbolIcon {
                    name: "checkmark.circle.fill"
                    size: 14
                    color: Theme.colors.accent
                }
                ThemeText {
                    objectName: "signedInHeader"
                    text: root.account.header
                    color: Theme.colors.accent
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                SecondaryButton {
                    objectName: "refreshButton"
                    text: "Refresh"
                    enabled: !root.account.loadingAccount
                    onClicked: root.account.refresh()
                }
                SecondaryButton {
                    objectName: "signInAgainButton"
                    text: root.account.signingIn ? "Signing in\u2026" : "Sign in again"
                    enabled: !root.account.signingIn
                    onClicked: root.account.signIn()
                }
                SecondaryButton {
                    objectName: "cancelSignInAgainButton"
                    visible: root.account.signingIn
                    text: "Cancel sign-in"
                    onClicked: root.account.cancelSignIn()
                }
                SecondaryButton {
                    objectName: "signOutButton"
                    text: "Sign out"
                    destructive: true
                    onClicked: root.account.signOut()
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: root.account.hasAccount && root.account.organization !== ""
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    ThemeText {
                        text: "Zoho organization"
                        color: Theme.colors.secondaryText
                    }
                    ThemeText {
                        objectName: "organizationRow"
                        Layout.fillWidth: true
                        text: root.account.organization
                        elide: Text.ElideRight
                    }
                }
                ThemeText {
                    Layout.fillWidth: true
                    text: root.texts.organizationNote
                    textStyle: "caption"
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
            RowLayout {
                objectName: "connectBooks"
                Layout.fillWidth: true
                visible: root.account.hasAccount && root.account.organization === ""
                spacing: 4
                ThemeText {
                    Layout.fillWidth: true
                    text: root.texts.connectBooks
                    textStyle: "caption"
                    color: Theme.colors.warning
                    wrapMode: Text.Wrap
                }
                ThemeLink {
                    objectName: "openPlanwright"
                    text: "Open the Planwright"
                    activeFocusOnTab: true
                    textStyle: "caption"
                    onActivated: root.account.openPlanwright()
                }
            }
            PlanwrightNotOpened { text: root.account.planwrightNotOpened }
            ThemeText {
                Layout.fillWidth: true
                visible: !root.account.hasZoho
                text: root.texts.noZoho
                textStyle: "caption"
                color: Theme.colors.warning
                wrapMode: Text.Wrap
            }

            // The syncs while Zoho is connected: the customer directory's rows, then the catalog's.
            ColumnLayout {
                objectName: "syncRows"
                Layout.fillWidth: true
                visible: root.account.zohoConnected
                spacing: 13
                RowLayout {
                    Layout.fillWidth: true
                    SecondaryButton {
                        objectName: "syncCatalogButton"
                        text: "Sync catalog"
                        enabled: root.account.canSyncCatalog
                        onClicked: root.account.syncCatalog()
                    }
                    SecondaryButton {
                        objectName: "syncModeButton"
                        text: "Sync this mode"
                        enabled: root.account.canSyncMode
                        onClicked: root.account.syncMode()
                    }
                    Item { Layout.fillWidth: true }
                }
                ThemeText {
                    objectName: "customerCount"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.account.customerCount
                    textStyle: "caption"
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    objectName: "customersSyncing"
                    visible: root.account.customersSyncing
                    spacing: 6
                    Spinner {
                        size: 12
                    }
                    ThemeText {
                        text: "Syncing customers\u2026"
                        textStyle: "caption"
                        color: Theme.colors.secondaryText
                    }
                }
                ThemeText {
                    objectName: "customerNotice"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.account.customerNotice
                    textStyle: "caption"
                    color: Theme.colors.warning
                    wrapMode: Text.Wrap
                }
                ThemeText {
                    objectName: "catalogCount"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.account.catalogCount
                    textStyle: "caption"
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    objectName: "catalogSyncing"
                    visible: root.account.catalogSyncing
                    spacing: 6
                    Spinner {
                        size: 12
                    }
                    ThemeText {
                        text: "Syncing catalog\u2026"
                        textStyle: "caption"
                        color: Theme.colors.secondaryText
                    }
                }
                ThemeText {
                    objectName: "catalogNotice"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: root.account.catalogNotice
                    textStyle: "caption"
                    color: Theme.colors.warning
                    wrapMode: Text.Wrap
                }
            }

            ThemeText {
                Layout.fillWidth: true
                text: root.texts.zoho
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            ThemeText {
                Layout.fillWidth: true
                visible: root.account.assistantAvailable
                text: root.texts.assistant
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            ThemeText {
                Layout.fillWidth: true
                text: root.texts.edits
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            ThemeText {
                Layout.fillWidth: true
                text: root.account.hasDesigns ? root.texts.designs : root.texts.noDesigns
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            ThemeText {
                Layout.fillWidth: true
                text: root.account.hasSalesOrders ? root.texts.salesOrders : root.texts.noSalesOrders
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            ThemeText {
                Layout.fillWidth: true
                visible: text !== ""
                text: root.account.setupMessage
                textStyle: "caption"
                color: Theme.colors.warning
                wrapMode: Text.Wrap
            }
            ThemeText {
                Layout.fillWidth: true
                text: root.texts.signOut
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }

        // Shown in either state.
        ColumnLayout {
            objectName: "leftovers"
            Layout.fillWidth: true
            visible: root.account.leftovers.length > 0
            spacing: 4
            ThemeText {
                Layout.fillWidth: true
                text: root.texts.leftoversIntro
                textStyle: "caption"
                color: Theme.colors.warning
                wrapMode: Text.Wrap
            }
            Repeater {
                model: root.account.leftovers
                delegate: SelectableLine {
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    size: 10
                }
            }
        }
        SelectableLine {
            objectName: "settingsMessage"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.account.settingsMessage
            size: 10
            color: Theme.colors.warning
        }
        SelectableLine {
            objectName: "connectionMessage"
            Layout.fillWidth: true
            visible: text !== ""
            text: root.account.connectionMessage
            size: 12
            color: Theme.colors.warning
        }
    }
}
