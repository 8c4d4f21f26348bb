import QtQuick
import QtQuick.Templates as T
import Tarnel

// The actions on the whole quote, under the totals: the design row, the created quote's row, the
// copies, the assistance row, the create row and the status lines under them. It decides only what
// shows and when a control is disabled; every button calls an operation of the models. The keys
// named in the titles are the panel's.
Column {
    id: root

    required property AppModel model
    required property QuoteModel quote
    // The buttons of sheets the pane hosts; a sheet not hosted shows no button.
    property bool offersImport: false
    property bool offersPasteList: false
    property bool offersDescribe: false
    property bool offersTrim: false

    signal pasteList()
    signal importClipboard()
    signal describe()
    signal openTrim()

    readonly property bool hasLines: quote.lineCount > 0

    spacing: 9

    QuoteActionsState {
        id: actions
        quote: root.quote
    }

    Column {
        objectName: "designRow"
        width: parent.width
        visible: actions.hasDesign
        spacing: 5
        Item {
            width: parent.width
            implicitHeight: Math.max(designTitle.implicitHeight, openDesign.implicitHeight)
            SymbolIcon {
                id: designSymbol
                anchors.verticalCenter: parent.verticalCenter
                name: "square.grid.2x2"
                size: 13
                color: Theme.colors.secondaryText
            }
            ThemeText {
                id: designTitle
                objectName: "designTitle"
                anchors.verticalCenter: parent.verticalCenter
                x: designSymbol.width + 6
                width: parent.width - x - (openDesign.visible ? openDesign.width + 6 : 0)
                text: actions.designTitle
                size: 12
                weight: "medium"
                elide: Text.ElideMiddle
                maximumLineCount: 1
            }
            SecondaryButton {
                id: openDesign
                objectName: "openDesign"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: actions.hasDesignURL
                small: true
                text: "Open design"
                symbol: "arrow.up.right.square"
                onClicked: root.quote.openDesign()
                HelpTip { text: "Open this design in the Planwright"; visible: openDesign.hovered }
            }
        }
        Repeater {
            model: actions.designNotes
            delegate: ThemeText {
                required property string modelData
                objectName: "designNote"
                width: parent ? parent.width : 0
                text: modelData
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
        ThemeText {
            width: parent.width
            visible: actions.designNamesReference
            text: "A Books quote made here names the design in its reference number."
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }

    Row {
        objectName: "createdRow"
        visible: actions.hasCreatedQuoteLink
        spacing: 8
        SecondaryButton {
            id: copyLink
            objectName: "copyQuoteLink"
            text: "Copy quote link \u00B7 " + PanelLabels.key("⌘⌥C")
            symbol: "link"
            onClicked: root.model.composer.copyCreatedQuoteLink()
            HelpTip { text: "Copy the created quote's Zoho Books link"; visible: copyLink.hovered }
        }
        SecondaryButton {
            id: openInZoho
            objectName: "openCreatedInZoho"
            text: "Open in Zoho"
            symbol: "arrow.up.right.square"
            onClicked: root.quote.openCreatedInZoho()
            HelpTip { text: "Open the created quote in Zoho Books"; visible: openInZoho.hovered }
        }
    }

    Item {
        id: copyRow
        objectName: "copyRow"
        width: parent.width
        // Clear goes under the copies where the row has no room for both (a larger text).
        readonly property bool clearBelow: copies.implicitWidth + 12 + clear.implicitWidth > width
        implicitHeight: clearBelow ? copies.implicitHeight + 6 + clear.implicitHeight
                                   : Math.max(copies.implicitHeight, clear.implicitHeight)
        Row {
            id: copies
            spacing: 8
            SecondaryButton {
                id: copyText
                objectName: "copyText"
                text: "Copy text"
                symbol: "doc.on.doc"
                enabled: root.hasLines
                onClicked: root.model.composer.copyQuoteDraft()
                HelpTip { text: "Copy text-only quote \u00B7 " + PanelLabels.key("⌘⇧C"); visible: copyText.hovered }
            }
            SecondaryButton {
                id: copySimple
                objectName: "copySimple"
                text: "Copy simple"
                symbol: "text.alignleft"
                enabled: root.hasLines
                onClicked: root.model.composer.copyQuoteSimpleText()
                HelpTip {
                    text: "Copy a short text quote that leaves out empty fields; Import reads it back"
                    visible: copySimple.hovered
                }
            }
            SecondaryButton {
                id: importButton
                objectName: "importQuote"
                visible: root.offersImport
                text: "Import"
                symbol: "doc.on.clipboard"
                enabled: !actions.isCreating
                onClicked: root.importClipboard()
                HelpTip {
                    text: "Import copied quote text or a quote picture, replacing this estimate"
                    visible: importButton.hovered
                }
            }
        }
        T.Button {
            id: clear
            objectName: "clearQuote"
            // Clicks leave the keyboard where it was.
            focusPolicy: Qt.NoFocus
            anchors.right: parent.right
            y: copyRow.clearBelow ? copies.implicitHeight + 6 : (copyRow.height - height) / 2
            enabled: root.quote.hasDraftChanges
            hoverEnabled: true
            opacity: enabled ? 1 : 0.45
            text: "Clear \u00B7 " + PanelLabels.key("⌘⇧⌫")
            implicitWidth: implicitContentWidth
            implicitHeight: implicitContentHeight
            Accessible.role: Accessible.Button
            Accessible.name: "Clear quote"
            contentItem: ThemeText {
                objectName: "clearQuoteText"
                text: clear.text
                size: 12
                weight: "medium"
                color: Theme.colors.danger
            }
            onClicked: root.quote.clear()
            HelpTip { text: "Clear quote \u00B7 " + PanelLabels.key("⌘⇧⌫"); visible: clear.hovered }
        }
    }

    Row {
        objectName: "assistanceRow"
        visible: root.offersDescribe || root.offersPasteList || root.offersTrim
        spacing: 10
        SecondaryButton {
            id: describeButton
            visible: root.offersDescribe
            text: "Describe\u2026"
            symbol: "text.bubble"
            onClicked: root.describe()
            HelpTip {
                text: "Type or dictate the job in your own words, and Brimmoral's AI drafts it for you to review \u00B7 " + PanelLabels.key("⌘⇧D")
                visible: describeButton.hovered
            }
        }
        SecondaryButton {
            id: pasteButton
            objectName: "pasteList"
            visible: root.offersPasteList
            text: "Paste a list"
            symbol: "list.bullet.clipboard"
            enabled: root.quote.canEditDraft
            onClicked: root.pasteList()
            HelpTip {
                text: "Match a customer's cabinet list to the catalog and add it to the quote \u00B7 " + PanelLabels.key("⌘⌥V")
                visible: pasteButton.hovered
            }
        }
        SecondaryButton {
            id: trimButton
            visible: root.offersTrim
            text: "Toe kick & molding\u2026"
            symbol: "ruler"
            enabled: root.quote.canEditDraft
            onClicked: root.openTrim()
            HelpTip {
                text: "Work out the toe kick and molding pieces this quote needs, from its cabinets or its Planwright design \u00B7 " + PanelLabels.key("⌘⌥T")
                visible: trimButton.hovered
            }
        }
    }

    Item {
        objectName: "createRow"
        width: parent.width
        implicitHeight: Math.max(planwright.implicitHeight, create.implicitHeight)
        SecondaryButton {
            id: planwright
            objectName: "openInPlanwright"
            anchors.verticalCenter: parent.verticalCenter
            text: "Open in Planwright"
            symbol: "square.grid.2x2"
            enabled: actions.canOpenInPlanwright
            onClicked: root.model.composer.openQuoteInPlanwright()
            HelpTip {
                text: "Review these SKUs and quantities in the Brimmoral Planwright. Prices aren't sent; the customer and Books quote go by their Books IDs, for the Planwright to look up."
                visible: planwright.hovered
            }
        }
        PrimaryButton {
            id: create
            objectName: "createQuote"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.quote.createButtonTitle
            symbol: actions.createSymbol
            enabled: root.quote.canCreateOrOpen
            onClicked: root.model.composer.createOrOpenQuoteDraft()
            HelpTip { text: actions.createHelp; visible: create.hovered }
        }
    }

    ThemeText {
        objectName: "planwrightNote"
        width: parent.width
        visible: text !== ""
        text: actions.planwrightNote
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    ThemeText {
        objectName: "creationBlocker"
        width: parent.width
        visible: text !== ""
        text: actions.blockerLine
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    ThemeText {
        objectName: "referenceSummary"
        width: parent.width
        text: root.quote.referenceSummary
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
}
