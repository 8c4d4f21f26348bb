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
    // The scroller the section lies in: only the rows within its sight are made.
    property Flickable scroller: null

    // The list is on screen: its stock is worth reading.
    readonly property bool listShown: visible && lineList.count > 0

    spacing: 11

    // Moves the scroller through the lines: Page Up and Page Down by its sight less a row, so that
    // the row cut at the edge shows whole on the next page, and on past the lines to the totals; Ctrl+Home (or Home)
    // to the first line, Ctrl+End (or End) to the last. Answers whether the key was one of these.
    function page(key: int, modifiers: int): bool {
        const view = root.scroller
        const plain = (modifiers & ~Qt.KeypadModifier) === Qt.NoModifier
        const withCtrl = plain || (modifiers & ~Qt.KeypadModifier) === Qt.ControlModifier
        if (!view || lineList.count === 0) return false
        const row = rowsPlace.height / lineList.count
        const sight = Math.max(view.height / 2, view.height - row - 16)
        let to = 0
        if (plain && key === Qt.Key_PageDown) to = view.contentY + sight
        else if (plain && key === Qt.Key_PageUp) to = view.contentY - sight
        else if (withCtrl && key === Qt.Key_Home) to = rowsPlace.topInScroller - 8
        else if (withCtrl && key === Qt.Key_End) to = rowsPlace.topInScroller + rowsPlace.height - row - 8
        else return false
        view.contentY = Math.max(0, Math.min(to, view.contentHeight - view.height))
        return true
    }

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

    // The rows' place, as tall as all of them, and in it a list view over only the part of them in
    // the scroller's sight, scrolled to that part: it makes the rows in sight (and a few beyond), so a
    // long quote builds a screenful of rows, not one per line. At a text size every row is as tall
    // as the others, whether its name wraps or not, so the view knows where the rows it has not made
    // lie, and how tall all of them are; only while a new text size is laid out do rows of the old
    // height stand beside rows of the new one.
    Item {
        id: rowsPlace
        objectName: "lineRows"
        visible: lineList.count > 0
        width: parent.width
        height: rows.contentHeight

        // Where the rows begin in the scroller's content, placed again as that content changes
        // height (a section above growing), and the part of them the list makes: the rows in the
        // scroller's sight and a few beyond it (all the rows without a scroller). The part keeps
        // its height while the sight moves, so that a jump of the scroller is one move of the
        // list, which makes only the rows it lands on, not all those between; and it begins and
        // ends on rows' edges and keeps within them, so that it always holds as many rows and a
        // move hands the rows it leaves to those it reaches, whole, with none made or let go (a
        // row left over in the list's pool is let go, and made again when the count comes back).
        readonly property real topInScroller: root.scroller
            ? (root.scroller.contentHeight, rowsPlace.mapToItem(root.scroller.contentItem, 0, 0).y) : 0
        readonly property real rowHeight: lineList.count > 0 ? height / lineList.count : 0
        // The part is cut by the tallest reckoning of a row since the lines or the text size last
        // changed. As a new text size is laid out, each row made or let go at the other height
        // changes the view's reckoning; a part cut by that reckoning would make or let it go
        // again, round and round, with no frame drawn.
        property real rowStep: 0
        onRowHeightChanged: if (rowHeight > rowStep) rowStep = rowHeight
        readonly property int lineCount: lineList.count
        onLineCountChanged: rowStep = rowHeight
        readonly property real textSize: (Theme.revision, Theme.textSize)
        onTextSizeChanged: rowStep = rowHeight
        // A row just beyond each edge of the sight is made with those in it, at once, so that Tab
        // finds the next line's row and a row scrolled into sight is drawn in the same frame.
        readonly property int rowsBeyond: 1
        readonly property real windowHeight: root.scroller && rowStep > 0
            ? Math.min(height, (Math.ceil(root.scroller.height / rowStep) + 1 + 2 * rowsBeyond) * rowStep) : height
        readonly property real windowTop: root.scroller && rowStep > 0
            ? Math.max(0, Math.min(height - windowHeight,
                                   (Math.floor((root.scroller.contentY - topInScroller) / rowStep) - rowsBeyond) * rowStep))
            : 0

        // A click beside the rows' controls gives the list the keys, for its paging keys.
        MouseArea {
            anchors.fill: parent
            onPressed: mouse => {
                KeyLayer.giveKeysTo(rows)
                mouse.accepted = false
            }
        }

        ListView {
            id: rows
            objectName: "lineRowsList"
            y: rowsPlace.windowTop
            width: parent.width
            // A point short of the part's end, so that the row just past it is not made too.
            height: Math.max(0, rowsPlace.windowHeight - 1)
            // The view's content starts where it puts its first row, which moves by a row as a line
            // comes or goes above the part shown. A move that keeps some rows but not all makes the
            // rows it reaches before it lets go of those it leaves: one of more than two rows goes
            // first to where only the first or the last row lies, far from both places, letting go
            // of the others, so that the rows it reaches are those let go, not new ones. Not when
            // the row that holds the keys stays in the part: it keeps its line.
            function place() {
                const row = rowsPlace.rowHeight
                const total = rowsPlace.height
                const shift = Math.abs(originY + y - contentY)
                if (row > 0 && shift > 2 * row && shift < height && total > 4 * height && !keysStayAt(y)) {
                    const upper = y < total / 2
                    contentY = upper ? originY + total - row / 2 : originY - height + row / 2
                }
                contentY = originY + y
            }
            // Whether a row holds the keys and its line lies in the part that begins at `top`.
            function keysStayAt(top: real): bool {
                let held = activeFocus ? Window.activeFocusItem : null
                while (held && held.parent !== rows.contentItem) held = held.parent
                const line = held as QuoteLineRow
                if (!line) return false
                const at = line.index * rowsPlace.rowHeight
                return at >= top && at < top + rowsPlace.windowHeight
            }
            onYChanged: place()
            onOriginYChanged: place()
            Component.onCompleted: place()
            interactive: false
            // Only the rows in the part are made, none ahead of a move in the background.
            cacheBuffer: 0
            // A row scrolled out of the window is kept for the next line scrolled into it.
            reuseItems: true
            model: lineList
            // No row is kept made for being the current one.
            currentIndex: -1
            // The keys fall back to the list when the row that had them is scrolled out of sight and
            // let go: the composer stays where the user scrolled it, rather than going to the rows' top.
            KeyRules.revealedOnFocus: false
            // The list's own keys, from the list or a row's control that leaves them.
            Keys.onPressed: event => event.accepted = root.page(event.key, event.modifiers)

            // A view lays out what changed at its next frame; the rows are laid out with the list.
            Connections {
                target: lineList
                function onRowsPlaced() { rows.forceLayout() }
            }

            delegate: QuoteLineRow {
                id: row
                width: rows.width
                // The view reckons the rows it has not made in whole points.
                height: Math.ceil(implicitHeight)
                lines: lineList
                canEdit: lineList.canEdit
                // The view adds rows after those it made before, whatever their place: each row takes its
                // place among the others by its line's, so that Tab goes from line to line in order.
                onIndexChanged: ItemOrder.placeByIndex(row)
                onParentChanged: if (parent) ItemOrder.placeByIndex(row)
                // A row whose line leaves the part is kept for a line that comes into it: keys it
                // held would edit that line, out of sight. They go back to the list.
                property string shownLine
                onLineIDChanged: {
                    const before = shownLine
                    shownLine = lineID
                    if (before === "" || before === lineID) return
                    let held = Window.activeFocusItem
                    while (held && held !== row) held = held.parent
                    if (held) KeyLayer.takeKeysBack(rows)
                }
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
