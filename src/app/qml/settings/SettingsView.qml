import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tarnel

// The whole settings window: one scrolling page of a header, the titled sections in their fixed
// order, the row of buttons and a footnote. It keeps nothing of its own: every control reads and
// writes a model, or asks the shell through one of its four actions.
ThemeWindowBackground {
    id: root

    required property AppModel model
    required property UpdateModel updates
    // The lead capture batch; without it the Leadloom section is left out.
    property LeadloomCaptureModel capture: null
    // Appearance sync; without it the appearance section has no sync part.
    property AppearanceSyncModel sync: null

    signal applyShortcut()
    signal applyCaptureShortcut()
    signal applyAppearance()
    signal openSearch()
    signal openAppearance()

    readonly property SettingsPageState page: SettingsPageState {
        model: root.model
        updates: root.updates
    }
    // The page comes on screen with its window, each time at its top, where the keys start; the
    // quote's Books choices are read again when they are stale.
    readonly property bool onScreen: Window.window !== null && Window.window.visible
    onOnScreenChanged: {
        if (!onScreen) return
        scroller.contentY = 0
        page.appeared()
    }

    implicitWidth: 650
    implicitHeight: 750

    Flickable {
        id: scroller
        objectName: "settingsScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 56
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: ThemedScrollBar {}

        ColumnLayout {
            id: column
            x: 28
            y: 28
            width: Math.max(scroller.width, 600) - 56
            spacing: 24

            ColumnLayout {
                spacing: 7
                ThemeTitle {
                    text: "Brimmoral Tarnel"
                    size: 25
                }
                ThemeText {
                    Layout.fillWidth: true
                    text: "Look up Zoho records and turn selected items into a Books quote draft."
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }

            BrimmoralAccountSettings {
                objectName: "accountSection"
                Layout.fillWidth: true
                model: root.model
            }
            SettingsSection {
                objectName: "quoteDefaultsSection"
                Layout.fillWidth: true
                visible: root.page.showsQuoteDefaults
                title: "Quote defaults"
                symbol: "text.bubble"
                QuoteDefaultsSettings {
                    objectName: "quoteDefaults"
                    Layout.fillWidth: true
                    model: root.model
                    // The whole section is disabled with demo data.
                    enabled: root.page.quoteDefaultsEnabled
                }
            }
            SettingsSection {
                objectName: "quotePicturesSection"
                Layout.fillWidth: true
                title: "Quote pictures"
                symbol: "photo"
                QuotePictureSettings {
                    objectName: "quotePictures"
                    Layout.fillWidth: true
                    model: root.model
                }
            }
            SettingsSection {
                objectName: "appearanceSection"
                Layout.fillWidth: true
                title: "Appearance"
                symbol: "paintpalette"
                AppearanceSettings {
                    Layout.fillWidth: true
                    model: root.model
                    sync: root.sync
                    offersAppearanceWindow: true
                    onApplyAppearance: root.applyAppearance()
                    onOpenAppearance: root.openAppearance()
                }
            }
            SettingsSection {
                objectName: "preferencesSection"
                Layout.fillWidth: true
                title: "Preferences"
                symbol: "slider.horizontal.3"
                rowSpacing: 16
                PreferencesSettings {
                    Layout.fillWidth: true
                    model: root.model
                    onApplyShortcut: root.applyShortcut()
                }
            }
            ListReadingSettings {
                Layout.fillWidth: true
                model: root.model
            }
            SettingsSection {
                objectName: "leadloomSection"
                Layout.fillWidth: true
                visible: root.capture !== null
                title: "Leadloom"
                symbol: "person.text.rectangle"
                Loader {
                    Layout.fillWidth: true
                    active: root.capture !== null
                    sourceComponent: LeadloomCaptureSettings {
                        // The loaded section reaches the page that loads it.
                        capture: root.capture // qmllint disable unqualified
                        model: root.model // qmllint disable unqualified
                        onApplyShortcut: root.applyCaptureShortcut() // qmllint disable unqualified
                    }
                }
            }
            AssistantSettings {
                Layout.fillWidth: true
                model: root.model
                offersChatGPTWindow: true
                onOpenChatGPT: root.model.chatgpt.requestWindow()
            }
            SettingsSection {
                objectName: "updatesSection"
                Layout.fillWidth: true
                title: "Updates"
                symbol: "arrow.down.circle"
                UpdateSettings {
                    Layout.fillWidth: true
                    page: root.page
                }
            }

            RowLayout {
                Layout.fillWidth: true
                PrimaryButton {
                    objectName: "openSearchButton"
                    text: "Open search"
                    onClicked: root.openSearch()
                }
                SecondaryButton {
                    objectName: "tryDemoButton"
                    visible: !root.model.isDemo
                    text: "Try demo"
                    onClicked: {
                        root.page.useDemo()
                        root.openSearch()
                    }
                }
                SecondaryButton {
                    objectName: "connectedCatalogButton"
                    visible: root.page.offersConnectedCatalog
                    text: "Use connected catalog"
                    onClicked: {
                        root.page.returnToConnectedCatalog()
                        root.openSearch()
                    }
                }
                Item { Layout.fillWidth: true }
            }
            ThemeText {
                Layout.fillWidth: true
                text: "Item mode shows standard selling prices and default sales descriptions. Document modes show each document's returned totals, currency, and line descriptions. Values are snapshots and can change in Zoho."
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }

    // A toast posted while this window has the keys (its copy buttons' confirmation), here rather
    // than in the hidden panel's strip; the panel's own toasts stay in the panel.
    property string ownToast: ""
    property string ownToastKind: "notice"
    Connections {
        target: root.model ? root.model.toast : null
        function onChanged() {
            const here = root.Window.active && root.model.toast.text !== ""
            root.ownToast = here ? root.model.toast.text : ""
            root.ownToastKind = here ? root.model.toast.kind : "notice"
        }
    }
    Rectangle {
        objectName: "settingsToast"
        visible: root.ownToast !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 18
        width: toastLine.implicitWidth + 28
        height: toastLine.implicitHeight + 14
        radius: Math.min(height / 2, 16)
        color: Theme.colors.elevated
        border.color: (Theme.colorRevision, Theme.primary(0.16))
        border.width: 1
        ToastLine {
            id: toastLine
            anchors.centerIn: parent
            text: root.ownToast
            kind: root.ownToastKind
            textSize: 12
            namePrefix: "settingsToast"
            maxWidth: root.width - 68
        }
    }
}
