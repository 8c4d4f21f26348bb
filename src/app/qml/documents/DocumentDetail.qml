import QtQuick
import QtQuick.Templates as T
import Tarnel

// The selected record of a document mode: the heading with Open in Zoho, the figures, the fields,
// the line items with their stock, the actions, a failed read with the settings button, and how
// fresh the record is. Sections of later features are hosted in their places, hidden for now.
Item {
    id: root

    required property AppModel model
    required property DocumentModel documents

    signal showSettings()
    // A payment link's "Cancel link…" and "Close by hand…": the pane asks before acting.
    signal cancelLinkAsked(string linkID)
    signal closeLinkAsked(string linkID)

    // The quote's payment links, which the pane's confirmations act on.
    readonly property PaymentLinksView paymentLinks: linksSection.links
    readonly property var record: documents.selected
    readonly property bool hasRecord: documents.selectedID !== ""
    readonly property bool demo: model.isDemo
    // Another record (a selection, a search link) opens at its top, its number and totals in
    // sight; a read again of the same one keeps its place.
    readonly property string recordID: documents.selectedID
    onRecordIDChanged: scroller.contentY = 0

    Column {
        objectName: "noSelection"
        anchors.centerIn: parent
        width: parent.width - 50
        visible: !root.hasRecord
        spacing: 12
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.documents.symbol
            size: 36
            color: Theme.colors.secondaryText
        }
        ThemeText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Select a " + root.documents.singular.toLowerCase() + " to see its details"
            textStyle: "callout"
            color: Theme.colors.secondaryText
        }
    }

    Flickable {
        id: scroller
        objectName: "documentDetailScroll"
        anchors.fill: parent
        visible: root.hasRecord
        clip: true
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: ThemedScrollBar {}

        // A field taking the focus, or an editor opening below the fold, is scrolled into sight.
        FocusReveal {
            flickable: scroller
            content: body
        }

        Column {
            id: body
            x: 25
            width: scroller.width - 50
            topPadding: 25
            bottomPadding: 25
            spacing: 18

            Item {
                width: parent.width
                implicitHeight: titleBlock.implicitHeight
                Column {
                    id: titleBlock
                    anchors.left: parent.left
                    anchors.right: openButton.left
                    anchors.rightMargin: 5
                    spacing: 8
                    Text {
                        objectName: "eyebrow"
                        text: root.record.eyebrow || ""
                        textFormat: Text.PlainText
                        color: Theme.colors.accent
                        font: {
                            const resolved = (Theme.revision, Theme.fontOf(10.5, "bold", ""))
                            resolved.letterSpacing = 1
                            return resolved
                        }
                    }
                    ThemeTitle {
                        objectName: "detailTitle"
                        width: parent.width
                        text: root.record.title || ""
                        size: 24
                    }
                    PersonName {
                        objectName: "detailCustomer"
                        width: parent.width
                        text: root.record.customer || ""
                        size: 15
                    }
                }
                IconButton {
                    id: openButton
                    objectName: "openInZohoButton"
                    anchors.right: parent.right
                    symbol: "arrow.up.right.square"
                    enabled: !root.demo
                    help: (root.record.openHelp || "") + " \u00B7 " + PanelLabels.key("⌘↩")
                    Accessible.name: root.record.openHelp || ""
                    onClicked: root.model.openSelectedInZoho()
                }
            }

            Row {
                id: figures
                objectName: "figures"
                width: parent.width
                spacing: 12
                readonly property var cards: root.record.metrics || []
                Repeater {
                    model: figures.cards
                    delegate: MetricCard {
                        required property var modelData
                        width: (figures.width - 12 * (figures.cards.length - 1)) / Math.max(1, figures.cards.length)  // qmllint disable unqualified
                        title: modelData.title
                        value: modelData.value
                        caption: modelData.caption
                    }
                }
            }

            Column {
                objectName: "fields"
                width: parent.width
                spacing: 8
                Repeater {
                    model: root.record.fields || []
                    delegate: Row {
                        id: field
                        required property var modelData
                        width: parent.width
                        ThemeText {
                            width: 120
                            text: field.modelData.label
                            size: 12.5
                            color: Theme.colors.secondaryText
                        }
                        ThemeText {
                            width: parent.width - 120
                            text: field.modelData.value
                            size: 12.5
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }

            PaneDivider { vertical: false; width: parent.width }

            ApplicationsSection {
                objectName: "applicationsSection"
                width: parent.width
                visible: root.documents.kind === "paymentsReceived"
                documents: root.documents
            }

            Column {
                objectName: "lineItems"
                width: parent.width
                spacing: 12
                visible: root.record.showsLines === true
                SectionLabel { label: "Line items" }
                ThemeText {
                    width: parent.width
                    visible: (root.record.lines || []).length === 0
                    text: root.record.linesEmptyText || ""
                    size: 12
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
                Repeater {
                    model: root.record.lines || []
                    delegate: DocumentLineCard {
                        required property var modelData
                        width: parent.width
                        model: root.model  // qmllint disable unqualified
                        line: modelData
                        showsStock: root.record.showsStock === true  // qmllint disable unqualified
                    }
                }
            }

            ReceiptsSection {
                objectName: "receiptsSection"
                width: parent.width
                visible: root.documents.kind === "salesReturns"
                documents: root.documents
            }
            InvoicePaymentsSection {
                objectName: "invoicePaymentsSection"
                width: parent.width
                visible: root.documents.kind === "invoices"
                model: root.model
                documents: root.documents
            }
            ThemeText {
                objectName: "confirmNotice"
                width: parent.width
                visible: root.documents.confirmNotice !== ""
                text: root.documents.confirmNotice
                size: 11
                color: Theme.colors.warning
                wrapMode: Text.Wrap
            }

            Repeater {
                model: [["Notes", root.record.notes || ""], ["Terms", root.record.terms || ""]]
                delegate: Column {
                    id: textSection
                    required property var modelData
                    width: parent.width
                    visible: modelData[1] !== ""
                    spacing: 8
                    SectionLabel { label: textSection.modelData[0] }
                    ThemeText {
                        width: parent.width
                        text: textSection.modelData[1]
                        size: 12
                        wrapMode: Text.Wrap
                    }
                }
            }

            Item {
                width: parent.width
                implicitHeight: actions.implicitHeight
                // The actions wrap onto a second line rather than run under the refresh button.
                Flow {
                    id: actions
                    width: parent.width - refreshRow.width - 8
                    spacing: 8
                    SecondaryButton {
                        objectName: "copyDetailsButton"
                        text: "Copy details"
                        symbol: "doc.on.doc"
                        small: true
                        onClicked: root.model.selection.copySelection()
                    }
                    SecondaryButton {
                        id: copyNumber
                        objectName: "copyNumberButton"
                        text: "Copy number"
                        small: true
                        enabled: root.record.numberEmpty !== true
                        onClicked: root.model.selection.copyIdentifier()
                        HelpTip { text: PanelLabels.key("⌘⇧C"); visible: copyNumber.hovered }
                    }
                    SecondaryButton {
                        id: editButton
                        objectName: "editRecordButton"
                        readonly property string help: root.model.editing.recordEditHelp(root.documents.kind)
                        visible: help !== ""
                        text: "Edit…"
                        symbol: "pencil"
                        small: true
                        onClicked: root.model.editing.editSelectedRecord()
                        HelpTip { text: editButton.help; visible: editButton.hovered }
                    }
                    SecondaryButton {
                        id: pdfButton
                        objectName: "pdfButton"
                        visible: root.record.hasPDF === true
                        text: "PDF"
                        symbol: "doc.richtext"
                        small: true
                        onClicked: root.documents.openPDF()
                        HelpTip { text: (root.record.pdfHelp || "") + " \u00B7 " + PanelLabels.key("⌘⇧P"); visible: pdfButton.hovered }
                    }
                    // The Square claim.
                    Item { objectName: "actionSlot"; visible: false; width: 0; height: 0 }
                    SecondaryButton {
                        id: loadButton
                        objectName: "loadIntoQuoteButton"
                        visible: root.record.isQuote === true
                        text: "Load into quote"
                        small: true
                        enabled: root.model.composer.canLoadQuote
                        onClicked: root.model.selection.addSelectedToQuote()
                        HelpTip {
                            text: "Replace the local quote with this quote \u00B7 " + PanelLabels.key("⌥↩")
                            visible: loadButton.hovered
                        }
                    }
                    SecondaryButton {
                        id: linkButton
                        objectName: "copyQuoteLinkButton"
                        visible: root.record.isQuote === true
                        text: "Copy link"
                        symbol: "link"
                        small: true
                        enabled: root.model.composer.hasQuoteLink
                        onClicked: root.model.composer.copyCreatedQuoteLink()
                        HelpTip {
                            text: "Copy Zoho Books quote link \u00B7 " + PanelLabels.key("⌘⌥C")
                            visible: linkButton.hovered
                        }
                    }
                }
                Row {
                    id: refreshRow
                    anchors.right: parent.right
                    anchors.top: parent.top
                    spacing: 6
                    Spinner {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.documents.isRefreshing
                        size: 12
                    }
                    IconButton {
                        objectName: "refreshRecordButton"
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "arrow.clockwise"
                        symbolSize: 13
                        enabled: !root.documents.isRefreshing && !root.demo
                        help: "Refresh record \u00B7 " + PanelLabels.key("⌘R")
                        Accessible.name: "Refresh record"
                        onClicked: root.documents.refreshSelected(true)
                    }
                }
            }

            SendSection {
                objectName: "sendSection"
                width: parent.width
                visible: root.record.hasPDF === true
                model: root.model
                documents: root.documents
            }
            PaymentLinksSection {
                id: linksSection
                objectName: "paymentLinksSection"
                width: parent.width
                visible: root.documents.kind === "quotes"
                model: root.model
                documents: root.documents
                onShowSettings: root.showSettings()
                onCancelLinkAsked: (linkID) => root.cancelLinkAsked(linkID)
                onCloseLinkAsked: (linkID) => root.closeLinkAsked(linkID)
            }
            // Checkout, refunds, linked designs and the sales order.
            Column {
                objectName: "sectionsSlot"
                width: parent.width
                spacing: 10
                SquareClaimButton {
                    objectName: "squareClaimButton"
                    sales: root.model.sales.squareSales
                    documents: root.documents
                }
                CheckoutSection {
                    objectName: "checkoutSection"
                    width: parent.width
                    checkouts: root.model.sales.checkouts
                    documents: root.documents
                    onShowSettings: root.showSettings()
                }
                RefundSection {
                    objectName: "refundSection"
                    width: parent.width
                    refunds: root.model.sales.refunds
                    documents: root.documents
                    onShowSettings: root.showSettings()
                }
                SalesOrderSection {
                    objectName: "salesOrderSection"
                    width: parent.width
                    visible: root.record.isQuote === true
                    orders: root.model.sales.salesOrders
                    estimateID: root.documents.selectedID
                    isDemo: root.demo
                    onShowSettings: root.showSettings()
                }
            }
            LinkedDesignsSection {
                objectName: "linkedDesigns"
                width: parent.width
                visible: root.record.isQuote === true
                model: root.model
                documents: root.documents
                onShowSettings: root.showSettings()
            }

            ThemeText {
                objectName: "documentDetailError"
                width: parent.width
                visible: root.documents.detailError !== ""
                text: root.documents.detailError
                size: 11
                color: Theme.colors.warning
                wrapMode: Text.Wrap
            }
            SecondaryButton {
                objectName: "openSettingsButton"
                visible: root.documents.needsAccess
                small: true
                text: "Open Settings"
                onClicked: root.showSettings()
            }
            ThemeText {
                objectName: "snapshotNote"
                width: parent.width
                text: root.record.snapshotNote || ""
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }
}
