import QtQuick
import QtQuick.Templates as T
import Tarnel

// The whole content of the floating search panel: the header with the one search field, the mode
// row, the banners, the content of the current mode, and the action bar. It keeps nothing of its
// own beyond the field's focus: what it shows follows the models, and every control calls one of
// their operations. It attaches no keys; the shell's key routing calls the same operations.
ThemeWindowBackground {
    id: root

    // The application model, and the item texts the views place (`ItemPanel` over the model).
    required property AppModel model
    required property ItemPanel items
    // The command palette, laid over the whole content while it is open; none where the window has none.
    property PaletteModel palette: null
    // Whether the shell has a settings window and a help window to open.
    property bool offersSettings: false
    property bool offersHelp: false

    signal showSettings()
    signal showHelp()
    signal dismiss()
    signal toggleFill()

    readonly property bool ready: model !== null
    readonly property string mode: ready ? model.searchMode : "items"
    readonly property var modeEntry: PanelLabels.mode(mode)
    // The modes whose models exist; the others join as they land.
    readonly property var offeredModes: PanelLabels.offeredModes
    readonly property bool canSearch: ready && model.canSearch
    readonly property bool customersShown: mode === "customers"
    readonly property DocumentModel documents: ready ? model.activeDocument : null
    // The directory of the current mode, whatever its kind.
    readonly property Directory active: ready ? model.active : null
    readonly property bool activeSyncing: active !== null && active.isSyncing
    readonly property string notice: active ? active.notice : ""
    readonly property QuoteModel quote: items ? items.quote : null
    // Only over a catalog: the welcome view shows in its place otherwise.
    readonly property bool composerShown: canSearch && quote !== null && quote.isPresented
    readonly property alias searchField: header.field

    focus: true

    // Taken for a new lookup, the field selects its whole text, as a desktop search field does:
    // typing starts a new search, and → or End keeps the last one.
    function focusSearch(selectsText: bool) {
        header.field.forceActiveFocus()
        if (selectsText) header.field.selectAll()
    }

    Component.onCompleted: {
        root.focusSearch(true)
        if (root.ready && root.visible) root.model.sales.squareSales.panelAppeared()
    }
    // The Square import health: read as the panel appears, unless read recently, and from then on
    // every 900 seconds.
    onVisibleChanged: if (root.ready && root.visible) root.model.sales.squareSales.panelAppeared()

    // The created quote's state, for the keys the action bar names.
    QuoteActionsState {
        id: quoteActions
        quote: root.quote
    }

    Connections {
        target: root.ready ? root.model.searchFocus : null
        function onRequested() { root.focusSearch(root.model.searchFocus.selectsText) }
    }
    Connections {
        target: header.field
        function onActiveFocusChanged() {
            if (root.model) root.model.searchFocus.setFieldFocused(header.field.activeFocus)
        }
    }

    Column {
        id: stack
        anchors.fill: parent

        PanelHeader {
            id: header
            width: parent.width
            query: root.active ? root.active.query : ""
            syncing: root.activeSyncing
            mode: root.modeEntry
            organization: root.items ? root.items.organization : ""
            offersSettings: root.offersSettings
            offersHelp: root.offersHelp
            offersSquareSales: root.ready
            onOpenSquareSales: root.model.sales.squareSales.show("")
            pinned: root.ready && root.model.panelPinned
            onQueryEdited: text => {
                if (root.active) root.active.query = text
            }
            onTogglePin: root.model.togglePanelPin()
            onShowHelp: root.showHelp()
            onShowSettings: root.showSettings()
            onDismiss: root.dismiss()
            onToggleFill: root.toggleFill()
        }
        PaneDivider { vertical: false; width: parent.width }
        ModeRow {
            id: modeRow
            width: parent.width
            modes: root.offeredModes
            current: root.mode
            quoteLines: root.items ? root.items.quoteLines : 0
            quoteCount: root.items ? root.items.quoteCount : ""
            composerShown: root.composerShown
            offersQuote: root.quote !== null
            // The welcome view has no catalog to quote from.
            quoteAvailable: root.canSearch
            onSwitchMode: mode => root.model.switchModeNamed(mode)
            onToggleQuote: root.model.composer.toggleQuoteComposer()
        }
        PaneDivider { vertical: false; width: parent.width }

        Column {
            id: banners
            width: parent.width
            SquareHealthBanner {
                objectName: "squareHealthBanner"
                width: parent.width
                model: root.model.sales.squareSales
            }
            ChatGPTBadge {
                objectName: "chatgptBadge"
                width: parent.width
                control: root.ready ? root.model.chatgpt : null
            }
            Banner {
                objectName: "demoBanner"
                width: parent.width
                visible: root.ready && root.model.isDemo
                text: "Demo \u00B7 Fictional products, customers, and documents"
                symbol: "theatermasks"
                tint: Theme.colors.accent
            }
            Banner {
                objectName: "shortcutBanner"
                width: parent.width
                visible: root.ready && root.model.shortcutError !== ""
                text: root.ready ? root.model.shortcutError : ""
                symbol: "keyboard"
            }
            Banner {
                objectName: "noticeBanner"
                width: parent.width
                visible: root.notice !== ""
                text: root.notice
                symbol: "exclamationmark.triangle"
            }
            QuoteHandOffPrompt {
                objectName: "handOffPrompt"
                width: parent.width
                handOffs: root.ready ? root.model.handOffs : null
                quote: root.quote
                onReview: (id, kind) => root.model.handOffs.reviewNamed(id, kind)
            }
        }

        Item {
            id: content
            width: parent.width
            height: stack.height - header.height - modeRow.height - 2 - banners.height - footerDivider.height - footer.height

            // The welcome view while nothing can be searched, and the Customers mode from its first
            // showing on: each is made only then, its file read only then.
            Loader {
                objectName: "welcomeLoader"
                anchors.fill: parent
                active: !root.canSearch
                Component.onCompleted: setSource(Qt.resolvedUrl("slots/WelcomeSlot.qml"), { view: root })
            }
            Loader {
                id: customerLoader
                objectName: "customerPaneLoader"
                readonly property bool shown: root.canSearch && root.customersShown
                // Kept once made: the mode shows its list and detail as they were left.
                property bool made: false
                anchors.fill: parent
                visible: shown
                active: shown || made
                onLoaded: made = true
                Component.onCompleted: setSource(Qt.resolvedUrl("slots/CustomerPaneSlot.qml"), { view: root })
            }

            Row {
                id: itemSplit
                objectName: "itemSplit"
                anchors.fill: parent
                visible: root.canSearch && root.mode === "items"

                ThemeGround {
                    ground: "list"
                    width: 330
                    height: parent.height
                    ItemResultList {
                        anchors.fill: parent
                        query: root.ready ? root.model.items.query : ""
                        photos: root.ready ? root.model.pictures.photos : null
                        rows: root.items ? root.items.rows : null
                        selectedID: root.ready ? root.model.items.selectedID : ""
                        status: root.items ? root.items.statusText : ""
                        syncing: root.activeSyncing
                        demo: root.ready && root.model.isDemo
                        hasCatalog: root.items !== null && root.items.hasCatalog
                        category: root.items ? root.items.category : "all"
                        assembly: root.items ? root.items.assembly : "all"
                        onSelect: itemID => root.items.select(itemID)
                        onSync: root.model.sync()
                        onChooseCategory: value => root.items.setCategory(value)
                        onChooseAssembly: value => root.items.setAssembly(value)
                        onShowAll: root.items.showAllItems()
                        numberModes: root.ready && root.mode === "items" ? root.model.lookup.numberModeEntries(query) : []
                        onSearchNumber: mode => root.model.lookup.searchNumberIn(query, mode)
                    }
                }
                PaneDivider { height: parent.height }
                ThemeGround {
                    ground: "surface"
                    width: parent.width - 330 - 1
                    height: parent.height
                    // The quote composer takes the detail's place while the quote is presented. The pane
                    // comes into being as the composer is shown, so that it takes the requests made
                    // before; its file is read only then.
                    Loader {
                        objectName: "quotePaneLoader"
                        anchors.fill: parent
                        active: root.composerShown
                        Component.onCompleted: setSource(Qt.resolvedUrl("slots/QuotePaneSlot.qml"), { view: root })
                    }
                    ItemDetailPane {
                        objectName: "detailPane"
                        anchors.fill: parent
                        visible: !root.composerShown
                        detail: root.items ? root.items.detail : null
                        photos: root.ready ? root.model.pictures.photos : null
                        demo: root.ready && root.model.isDemo
                        refreshing: root.ready && root.model.items.isRefreshing
                        detailError: root.ready ? root.model.items.detailError : ""
                        basis: root.items ? root.items.basis : "physical"
                        onOpenInZoho: root.model.openSelectedInZoho()
                        onCopySKU: root.model.selection.copySKU()
                        onCopyDescription: root.model.selection.copyDescription()
                        onAddToQuote: root.model.selection.addSelectedToQuote()
                        onCopyAll: root.model.selection.copyAll()
                        offersEdit: root.ready
                        onEdit: root.model.editing.editSelectedItem()
                        onRefresh: root.model.active.refreshSelected(true)
                        onChooseBasis: value => root.items.setBasis(value)
                    }
                }
            }
            Loader {
                objectName: "documentPaneLoader"
                anchors.fill: parent
                active: root.canSearch && root.documents !== null
                // A new pane for every document mode.
                Component.onCompleted: setSource(Qt.resolvedUrl("slots/DocumentPaneSlot.qml"), { view: root })
            }
        }

        PaneDivider { id: footerDivider; vertical: false; width: parent.width }
        ActionBar {
            id: footer
            objectName: "actionBar"
            width: parent.width
            toast: root.ready ? root.model.toast.text : ""
            toastKind: root.ready ? root.model.toast.kind : "notice"
            // Read again whenever a cover comes or goes.
            toastAbove: (Covers.revision, toast !== "" && !Covers.reaches(footer))
            composerShown: root.composerShown
            offersUndo: root.quote !== null && root.quote.offersUndo
            undoTitle: root.quote ? root.quote.undoTitle : ""
            redoTitle: root.quote ? root.quote.redoTitle : ""
            canUndo: root.quote !== null && root.quote.canUndo
            canRedo: root.quote !== null && root.quote.canRedo
            quoteCreated: quoteActions.hasCreatedQuoteLink
            createdCurrentDraft: quoteActions.hasCreatedCurrentDraft
            total: root.quote ? root.quote.formattedTotal : ""
            mode: root.mode
            modeTitle: root.modeEntry.title || ""
            syncing: root.activeSyncing
            source: "Zoho Inventory"
            stepsModes: root.offeredModes.length > 1
            offersQuote: modeRow.offersQuote && modeRow.quoteAvailable
            // The record keys act on the selected record: no list without one offers them.
            showsRecords: root.canSearch && root.active !== null && root.active.selectedID !== ""
            opensZoho: !(root.ready && root.model.isDemo)
            offersQuoteLink: root.ready && root.model.composer.hasQuoteLink
            // As the panel's keys decide: Return copies from the search field, or with the keys in no
            // field or button; an editor's field takes its own Return, and a button Tab reached is pressed.
            returnCopies: {
                const focus = root.Window.activeFocusItem
                if (focus instanceof T.AbstractButton) return false
                return !(focus instanceof TextInput || focus instanceof TextEdit) || focus === header.field
            }
            onUndo: root.quote.undo()
            onRedo: root.quote.redo()
        }
    }

    // The first-run tour over the whole content, made while a step is shown.
    Loader {
        objectName: "tourLoader"
        anchors.fill: parent
        active: root.ready && root.model.tour.tourStep >= 0
        Component.onCompleted: setSource(Qt.resolvedUrl("slots/TourSlot.qml"), { view: root })
    }

    // The customer editor, the message sheet and the record editor, each over the panel while it is
    // open and made only then (the record editor at its first opening, then kept). The components read the view's ids, which the linter does not follow
    // into them.
    SheetSlot {
        open: root.model.editing.customerEdit.isOpen
        sheet: Qt.resolvedUrl("slots/CustomerEditSlot.qml")
        sheetProperties: ({ view: root })
    }
    SheetSlot {
        open: root.model.messaging.messages.isOpen
        sheet: Qt.resolvedUrl("slots/MessageSlot.qml")
        sheetProperties: ({ view: root })
    }
    // Kept once made: its form is the largest of the sheets, and is opened record after record.
    SheetSlot {
        open: root.model.editing.recordEdit.isOpen
        keeps: true
        sheet: Qt.resolvedUrl("slots/RecordEditSlot.qml")
        sheetProperties: ({ view: root })
    }
    SheetSlot {
        open: root.model.editing.paymentEdit.isOpen
        sheet: Qt.resolvedUrl("slots/PaymentEditSlot.qml")
        sheetProperties: ({ view: root })
    }

    // The catalog item and package editors through the Planwright.
    SheetSlot {
        open: root.model.editing.itemEdit.isOpen
        sheet: Qt.resolvedUrl("slots/ItemEditSlot.qml")
        sheetProperties: ({ view: root })
    }
    SheetSlot {
        open: root.model.editing.packageEdit.isOpen
        sheet: Qt.resolvedUrl("slots/PackageEditSlot.qml")
        sheetProperties: ({ view: root })
    }
    SheetSlot {
        open: root.model.editing.salesReturnEdit.isOpen
        sheet: Qt.resolvedUrl("slots/SalesReturnEditSlot.qml")
        sheetProperties: ({ view: root })
    }

    // Square sales and the claim sheet of the open invoice or quote.
    SheetSlot {
        open: root.model.sales.squareSales.shown
        sheet: Qt.resolvedUrl("slots/SquareSalesSlot.qml")
        sheetProperties: ({ view: root })
    }
    SheetSlot {
        open: root.model.sales.squareSales.claimOpen
        sheet: Qt.resolvedUrl("slots/SquareClaimSlot.qml")
        sheetProperties: ({ view: root })
    }
    // The paid quotes on their way to sales orders.
    SheetSlot {
        open: root.model.sales.salesOrders.pipelineShown
        sheet: Qt.resolvedUrl("slots/SalesOrderPipelineSlot.qml")
        sheetProperties: ({ view: root })
    }
    // The pickup schedule of sales orders.
    SheetSlot {
        open: root.model.sales.pickups.shown
        sheet: Qt.resolvedUrl("slots/PickupScheduleSlot.qml")
        sheetProperties: ({ view: root })
    }
    // The store's Shopify orders and the sales history, open while their models are shown.
    SheetSlot {
        open: root.model.sales.shopifyOrders.isShown
        sheet: Qt.resolvedUrl("slots/ShopifyOrdersSlot.qml")
        sheetProperties: ({ view: root })
    }
    SheetSlot {
        open: root.model.sales.salesHistory.isShown
        sheet: Qt.resolvedUrl("slots/SalesHistorySlot.qml")
        sheetProperties: ({ view: root })
    }
    // The Form 8300 editor and the prompt a checkout card opens.
    SheetSlot {
        open: root.model.sales.cashReports.formOpen
        sheet: Qt.resolvedUrl("slots/CashReportSlot.qml")
        sheetProperties: ({ view: root })
    }
    SheetSlot {
        open: root.model.sales.cashReports.questionOpen
        sheet: Qt.resolvedUrl("slots/ReportCashSlot.qml")
        sheetProperties: ({ view: root })
    }
    // The command palette over the whole content, made at its first opening and hidden while closed:
    // an opening then draws the rows it made before instead of making them again.
    Loader {
        id: paletteLoader
        objectName: "paletteLoader"
        property bool made: false
        anchors.fill: parent
        z: 90
        active: root.palette !== null && (root.palette.isOpen || made)
        visible: root.palette !== null && root.palette.isOpen
        onLoaded: made = true
        Connections {
            target: root.palette
            function onRetiring() { paletteLoader.made = false }
        }
        Component.onCompleted: setSource(Qt.resolvedUrl("slots/CommandPaletteSlot.qml"), { view: root })
    }

    // The panel's own alert, over every sheet: made after them, its layer lies on top.
    SheetSlot {
        open: root.model.alert.isOpen
        sheet: Qt.resolvedUrl("slots/PanelAlertSlot.qml")
        sheetProperties: ({ view: root })
    }

    // A toast posted while something covers the strip, drawn above the cover.
    CoverToast {
        text: footer.toast
        kind: footer.toastKind
        shown: footer.toastAbove
    }

    // The panel's edge: a hairline, stronger under increased contrast.
    ThemeShape {
        anchors.fill: parent
        stroke: Theme.primary(Theme.increased ? 0.45 : 0.2)
        strokeWidth: 1
    }
}
