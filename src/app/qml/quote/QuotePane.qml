import QtQuick
import QtQuick.Templates as T
import Tarnel

// The quote composer: a scrolling column that shows the quote being built, shown by the search
// panel in place of the item detail while the quote is presented. It keeps only view state (which
// sheet or alert is open, focus); every value is read from the models, every change is one of
// their operations.
Item {
    id: root

    required property AppModel model
    required property QuoteModel quote

    signal showSettings()

    // One stable slot per sheet that later work builds. While a slot holds no sheet, the button
    // that would open it is not shown and its requests are dropped. A loaded sheet that declares a
    // `pane` property is given this pane, for its text, `paneState.pastedListIsCurrent()` and
    // `closePastedList()` / `closeQuoteImport()`.
    property Component cabinetListSheet: null
    property Component quoteImportSheet: null
    property Component describeSheet: null
    property Component trimSheet: null
    property Component replaceLinesSheet: null
    property Component handOffReviewSheet: null

    property bool confirmCheckedRetry: false
    property bool newCustomerFirstNameFocused: false
    property bool showingShippingCalculator: false
    readonly property alias paneState: paneState
    readonly property bool showingQuoteTextImport: paneState.showingQuoteTextImport
    readonly property bool hasPastedList: paneState.hasPastedList
    readonly property string pastedList: paneState.pastedList
    readonly property string pastedListCatalog: paneState.pastedListCatalog

    function pasteList() { paneState.pasteList() }
    function importClipboard() { paneState.importClipboard() }
    // An assistant's hand-off chosen for review: kind "list" or "importQuote".
    function openHandOff(kind: string, text: string) { paneState.openHandOff(kind, text) }

    QuotePaneState {
        id: paneState
        model: root.model
        offersPasteList: root.cabinetListSheet !== null
        offersImport: root.quoteImportSheet !== null
        onNewCustomerFocus: focused => root.newCustomerFirstNameFocused = focused
        onSettingsRequested: root.showSettings()
    }

    Component.onCompleted: paneState.appeared()

    // The quote's notice lies below every section: the reason Create & open was refused (a demo
    // quote's among them) is scrolled into view, or its key would seem to do nothing. The sections
    // above may still settle after it comes, so it is kept in view until the user scrolls.
    property bool revealingNotice: false
    function revealNotice() {
        if (!revealingNotice || !noticeLine.visible) return
        const top = noticeLine.mapToItem(scroller.contentItem, 0, 0).y
        const bottom = top + noticeLine.height + 24
        const last = Math.max(0, scroller.contentHeight - scroller.height)
        if (bottom > scroller.contentY + scroller.height) scroller.contentY = Math.min(last, bottom - scroller.height)
        else if (top < scroller.contentY) scroller.contentY = Math.max(0, top - 24)
    }
    Connections {
        target: root.quote
        function onCreationRefused() {
            root.revealingNotice = true
            root.revealNotice()
        }
        function onNoticeChanged() { if (root.quote.notice === "") root.revealingNotice = false }
        // A fresh quote (Clear) takes its lines away, a focused Qty with them: the keys go to the
        // search, where the next item is typed, never on down the composer to a field below.
        function onQuoteIdentityChanged() {
            if (!root.holdsKeys(scroller)) return
            Qt.callLater(root.afterLinesWent)  // qmllint disable type
        }
    }
    function holdsKeys(item: Item): bool {
        for (let each = root.Window.activeFocusItem; each; each = each.parent) {
            if (each === item)
                return true
        }
        return false
    }
    // Asked once the lines' rows have gone, and again after the key layer settled the keys they left.
    function afterLinesWent() { Qt.callLater(root.giveClearedKeys) }  // qmllint disable type
    function giveClearedKeys() {
        const now = root.Window.activeFocusItem
        if (root.visible && (!now || now === root.Window.contentItem || root.holdsKeys(scroller)))
            root.model.searchFocus.renew()
    }

    // The heading and its buttons stay where they are as the quote scrolls under them: a click
    // where the close button was never lands on a line.
    Item {
        id: heading
        objectName: "quoteHeading"
        x: 24
        y: 24
        width: parent.width - 48
        implicitHeight: Math.max(titles.implicitHeight, headingButtons.implicitHeight)

        Column {
            id: titles
            width: parent.width - headingButtons.width - 12
            spacing: 5
            Text {
                objectName: "composerEyebrow"
                text: "QUOTE COMPOSER"
                textFormat: Text.PlainText
                color: Theme.colors.accent
                font: {
                    const resolved = (Theme.revision, Theme.fontOf(10.5, "bold", ""))
                    resolved.letterSpacing = 1.1
                    return resolved
                }
            }
            ThemeTitle {
                objectName: "composerTitle"
                text: "Estimated total"
                size: 23
            }
            ThemeText {
                objectName: "composerCount"
                text: paneState.countText
                size: 11
                color: Theme.colors.secondaryText
            }
        }
        Row {
            id: headingButtons
            anchors.right: parent.right
            anchors.top: parent.top
            spacing: 4
            Spinner {
                objectName: "composerSyncing"
                anchors.verticalCenter: parent.verticalCenter
                visible: paneState.isSyncing
                size: 14
            }
            IconButton {
                objectName: "composerSync"
                symbol: "arrow.triangle.2.circlepath"
                help: "Sync Zoho Books quote choices"
                enabled: paneState.canSync
                Accessible.name: help
                onClicked: paneState.syncReferences()
            }
            IconButton {
                objectName: "composerClose"
                symbol: "xmark.circle.fill"
                help: "Close quote composer \u00B7 " + PanelLabels.key("esc")
                Accessible.name: "Close quote composer"
                onClicked: root.model.composer.hideQuoteComposer()
            }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.topMargin: heading.y + heading.height + 6
        contentWidth: width
        contentHeight: column.implicitHeight + 36
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onContentHeightChanged: root.revealNotice()
        onHeightChanged: root.revealNotice()
        onMovementStarted: root.revealingNotice = false
        T.ScrollBar.vertical: ThemedScrollBar { objectName: "composerScrollBar" }

        // Tab brings the control it reaches into sight, a line's among them: the line after the
        // last one in sight is then made, and the next Tab finds it.
        FocusReveal {
            flickable: scroller
            content: column
        }

        Column {
            id: column
            x: 24
            y: 12
            width: scroller.width - 48
            spacing: 18

            Card {
                objectName: "booksSetup"
                width: parent.width
                visible: paneState.showsBooksSetup
                tint: Theme.colors.warning
                radius: 10
                implicitHeight: setupRow.implicitHeight + 24
                Row {
                    id: setupRow
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 10
                    SymbolIcon {
                        name: "exclamationmark.triangle.fill"
                        size: 15
                        color: Theme.colors.warning
                    }
                    Column {
                        width: parent.width - 25
                        spacing: 7
                        ThemeText {
                            width: parent.width
                            text: "Connect your Zoho organization in Settings before creating a quote."
                            size: 12
                            weight: "medium"
                            wrapMode: Text.Wrap
                        }
                        SecondaryButton {
                            objectName: "openSettings"
                            text: "Open Settings"
                            small: true
                            onClicked: root.showSettings()
                        }
                    }
                }
            }

            // The cards stay enabled: each section disables its own controls, so that what must
            // stay usable inside it can.
            QuoteSectionCard {
                objectName: "customerSection"
                width: parent.width
                title: "Customer \u00B7 Zoho Books"
                QuoteCustomerSection {
                    width: parent.width
                    model: root.model
                    quote: root.quote
                    firstNameFocused: root.newCustomerFirstNameFocused
                    onConfirmRetry: root.confirmCheckedRetry = true
                }
            }
            QuoteSectionCard {
                objectName: "itemsSection"
                width: parent.width
                title: "Items"
                QuoteLinesSection {
                    width: parent.width
                    model: root.model
                    quote: root.quote
                    scroller: scroller
                }
            }
            QuoteSectionCard {
                objectName: "chargesSection"
                width: parent.width
                title: "Discount, tax & shipping"
                QuoteChargesSection {
                    width: parent.width
                    model: root.model
                    quote: root.quote
                    showingShippingCalculator: root.showingShippingCalculator
                    onShowingShippingCalculatorChanged: root.showingShippingCalculator = showingShippingCalculator
                }
            }
            QuotePictureSection {
                objectName: "pictureSection"
                width: parent.width
                model: root.model
            }
            QuoteTotalsSection {
                objectName: "totalsSection"
                width: parent.width
                model: root.model
                quote: root.quote
            }
            QuoteActionsSection {
                objectName: "actionsSection"
                width: parent.width
                model: root.model
                quote: root.quote
                offersImport: root.quoteImportSheet !== null
                offersPasteList: root.cabinetListSheet !== null
                offersDescribe: root.describeSheet !== null
                offersTrim: root.trimSheet !== null
                onDescribe: root.model.draft.session.open()
                onOpenTrim: root.model.trim.openTrim()
                onPasteList: root.pasteList()
                onImportClipboard: root.importClipboard()
            }
            ThemeText {
                id: noticeLine
                objectName: "quoteNotice"
                width: parent.width
                onYChanged: root.revealNotice()
                visible: text !== ""
                text: root.quote.notice
                size: 11
                color: Theme.colors.warning
                wrapMode: Text.Wrap
            }
            ThemeText {
                objectName: "estimateNote"
                width: parent.width
                text: "The local total is an estimate. Zoho Books applies its configured jurisdiction, compound-tax, and rounding rules when the draft is created."
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }

    // The sheets, each over the pane while its state says it is open.
    // The cabinet list sheet presents itself over the pane while a list is pasted.
    Loader {
        objectName: "cabinetListSlot"
        anchors.fill: parent
        active: root.cabinetListSheet !== null && paneState.hasPastedList && paneState.listSheet !== null
        visible: active
        sourceComponent: root.cabinetListSheet
        onLoaded: if (item.hasOwnProperty("pane")) item.pane = root
    }
    ModalSheet {
        objectName: "quoteImportSlot"
        open: root.quoteImportSheet !== null && paneState.showingQuoteTextImport
        sheetWidth: 560
        sheetHeight: importLoader.implicitHeight
        onDismissed: paneState.closeQuoteImport()
        defaultKeys: KeyRules.CtrlReturn
        onDefaultAction: (importLoader.item as QuoteImportSheet)?.importIfReady()
        Loader {
            id: importLoader
            width: parent.width
            active: parent.visible
            sourceComponent: root.quoteImportSheet
            onLoaded: if (item.hasOwnProperty("pane")) item.pane = root
        }
    }
    // Sheets that open from their own model's state (the describe session, trim, replace lines,
    // the hand-off review) carry their own ModalSheet.
    Loader {
        anchors.fill: parent
        active: root.describeSheet !== null
        sourceComponent: root.describeSheet
        onLoaded: if (item.hasOwnProperty("pane")) item.pane = root
    }
    Loader {
        anchors.fill: parent
        active: root.trimSheet !== null
        sourceComponent: root.trimSheet
        onLoaded: if (item.hasOwnProperty("pane")) item.pane = root
    }
    Loader {
        anchors.fill: parent
        active: root.replaceLinesSheet !== null
        sourceComponent: root.replaceLinesSheet
        onLoaded: if (item.hasOwnProperty("pane")) item.pane = root
    }
    Loader {
        anchors.fill: parent
        active: root.handOffReviewSheet !== null
        sourceComponent: root.handOffReviewSheet
        onLoaded: if (item.hasOwnProperty("pane")) item.pane = root
    }

    ModalSheet {
        objectName: "retryConfirmation"
        open: root.confirmCheckedRetry
        sheetWidth: 420
        onDismissed: root.confirmCheckedRetry = false
        Column {
            width: parent.width
            padding: 20
            spacing: 12
            ThemeText {
                width: parent.width - 40
                text: "Retry the unconfirmed Zoho step?"
                size: 14
                weight: "bold"
                wrapMode: Text.Wrap
            }
            ThemeText {
                width: parent.width - 40
                text: "First check CRM or Books for the customer, deal, or quote. Retry only if this step did not complete; repeating a successful step could create a duplicate. The saved completed steps will be reused."
                size: 12
                wrapMode: Text.Wrap
            }
            Item {
                width: parent.width - 40
                implicitHeight: alertButtons.implicitHeight
                Row {
                    id: alertButtons
                    anchors.right: parent.right
                    spacing: 8
                    SecondaryButton {
                        objectName: "retryCancel"
                        text: "Cancel"
                        onClicked: root.confirmCheckedRetry = false
                    }
                    PrimaryButton {
                        objectName: "retryConfirm"
                        text: "I checked; it did not complete"
                        onClicked: {
                            root.confirmCheckedRetry = false
                            paneState.retryCheckedStep()
                        }
                    }
                }
            }
        }
    }
}
