pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// The quote's lines: how to add one while there is none; otherwise the stock header and banner, the
// assembly conversions, one row per line and the count of linked and custom lineList. The list is
// drawn again every 30 seconds so that stock ages move on; the stock reads themselves belong to the
// application model, which this section only tells when the list comes on screen and leaves it.
Column {
    id: root

    required property AppModel model
    required property QuoteModel quote

    // The list is on screen: its stock is worth reading.
    readonly property bool listShown: visible && lineList.count > 0

    spacing: 11

    onListShownChanged: {
        if (listShown)
            root.model.quoteLinesStock.quoteLinesAppeared()
        else
            root.model.quoteLinesStock.quoteStockLeftScreen()
    }
    Component.onCompleted: if (listShown) root.model.quoteLinesStock.quoteLinesAppeared()
    Component.onDestruction: if (listShown) root.model.quoteLinesStock.quoteStockLeftScreen()

    QuoteLineList {
        id: lineList
        objectName: "quoteLineList"
        appModel: root.model
        quote: root.quote
    }

    Timer {
        interval: 30000
        repeat: true
        running: root.listShown
        onTriggered: lineList.refresh()
    }

    Column {
        objectName: "emptyLines"
        visible: lineList.count === 0
        width: parent.width
        topPadding: 16
        bottomPadding: 16
        spacing: 8
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "cart.badge.plus"
            size: 22
            color: Theme.colors.secondaryText
        }
        ThemeText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Select an item and press " + PanelLabels.key("⌥↩") + " to add it."
            size: 12
            weight: "medium"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        ThemeText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Adding the same item again increments its quantity."
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }

    QuoteStockHeaderRow {
        objectName: "stockHeader"
        visible: lineList.count > 0 && lineList.hasHeader
        text: lineList.headerText
        tone: lineList.headerTone
        refreshTitle: lineList.headerRefreshTitle
        refreshHelp: lineList.headerRefreshHelp
        refreshEnabled: lineList.canEdit
        onRefresh: root.model.quoteLinesStock.refreshQuoteStockNow()
    }

    QuoteStockBanner {
        objectName: "stockBanner"
        visible: lineList.count > 0 && lineList.hasBanner
        width: parent.width
        summary: lineList.bannerSummary
        detail: lineList.bannerDetail
        anyOut: lineList.bannerAnyOut
    }

    Row {
        objectName: "conversions"
        visible: lineList.count > 0
        spacing: 8
        SecondaryButton {
            id: assembledButton
            objectName: "assembled"
            small: true
            text: "Assembled \u00B7 " + PanelLabels.key("⌘⌥A")
            enabled: lineList.canAssemble
            onClicked: lineList.convert(true)
            HelpTip {
                text: "Convert non-accessory WS items to their exact WSx counterparts; keep accessory items unchanged"
                visible: assembledButton.hovered
            }
        }
        SecondaryButton {
            id: unassembledButton
            objectName: "unassembled"
            small: true
            text: "Unassembled \u00B7 " + PanelLabels.key("⌘⌥U")
            enabled: lineList.canUnassemble
            onClicked: lineList.convert(false)
            HelpTip {
                text: "Convert every WSx item to its exact WS counterpart, keeping quantities and using replacement prices"
                visible: unassembledButton.hovered
            }
        }
    }

    Column {
        objectName: "lineRows"
        visible: lineList.count > 0
        width: parent.width
        Repeater {
            model: lineList
            QuoteLineRow {
                width: parent.width
                lines: lineList
                canEdit: lineList.canEdit
            }
        }
    }

    ThemeText {
        objectName: "linkCounts"
        visible: lineList.count > 0
        width: parent.width
        text: lineList.counts
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
}
