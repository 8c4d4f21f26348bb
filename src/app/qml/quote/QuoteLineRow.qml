import QtQuick
import Tarnel

// One quote line in the composer: its SKU, name and stock badge, whether it is linked to a Books
// item, the buttons that move and remove it, and its quantity, rate and total. Fields hand their
// text to the list when the edit is committed (Return or leaving the field) and then show the
// line's own value again, so text that does not read as a number never stays on screen. A
// divider stands above every row but the first.
Column {
    id: root

    required property QuoteLineList lines
    required property bool canEdit
    required property int index
    required property string lineID
    required property string title
    required property string name
    required property bool hasName
    required property bool linked
    required property string quantityText
    required property string rateText
    required property string totalText
    required property bool canMoveUp
    required property bool canMoveDown
    required property string badgeLabel
    required property string badgeNote
    required property string badgeHelp
    required property list<string> badgeSymbols
    required property bool badgeSpinning
    required property string badgeTint
    required property bool badgeAttention
    required property bool badgeStale
    required property string stockTint
    required property var catalogItem

    // The line's key among all lines of the panel, for its quick look and item actions.
    required property string key

    readonly property real indent: stockTint === "" ? 0 : 9

    // Every row is as tall as the others, the first included (its divider's place left empty), so
    // that a list of rows knows where each unmade one lies.
    topPadding: root.index === 0 && Theme.look.dividers ? 1 : 0

    PaneDivider {
        vertical: false
        width: root.width
        wanted: root.index > 0
    }

    Item {
        width: root.width
        implicitHeight: content.implicitHeight + 6

        Rectangle {
            objectName: "stockBar"
            visible: root.stockTint !== ""
            width: 3
            height: parent.height
            radius: (Theme.cornerRevision, Theme.radius(1.5))
            color: root.stockTint === "danger" ? Theme.colors.danger : Theme.colors.warning
        }

        Column {
            id: content
            x: root.indent
            y: 3
            width: root.width - root.indent
            spacing: 9

            Item {
                width: parent.width
                implicitHeight: Math.max(nameSpace, buttons.implicitHeight)

                // The tallest name column: a name of two lines and a badge on its pill.
                readonly property real nameSpace: lineTitle.implicitHeight + 3 + twoNameLines.implicitHeight
                                                  + 3 + badgeLine.implicitHeight + 6 + 2
                ThemeText {
                    id: twoNameLines
                    visible: false
                    text: "X\nX"
                    size: 11
                }
                ThemeText {
                    id: badgeLine
                    visible: false
                    text: "X"
                    size: 11
                    weight: "semibold"
                }

                LineItemActions {
                    id: itemActions
                    objectName: "lineItemActions"
                    anchors.fill: parent
                    model: root.lines.appModel
                    key: root.key
                    item: root.catalogItem
                    opener: lookButton
                }

                Column {
                    id: nameColumn
                    anchors.left: parent.left
                    anchors.right: buttons.left
                    anchors.rightMargin: 8
                    spacing: 3
                    // Ctrl-click on the SKU opens the item in Items (the Mac's command-click).
                    TapHandler {
                        enabled: itemActions.known
                        acceptedModifiers: Qt.ControlModifier
                        onTapped: itemActions.openInItems()
                    }
                    ThemeText {
                        id: lineTitle
                        objectName: "lineTitle"
                        width: parent.width
                        text: root.title
                        size: 12
                        weight: "semibold"
                        design: "monospaced"
                        elide: Text.ElideRight
                    }
                    ThemeText {
                        objectName: "lineName"
                        visible: root.hasName
                        width: parent.width
                        text: root.name
                        size: 11
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    Item {
                        visible: badge.shown
                        width: badge.implicitWidth
                        height: badge.implicitHeight + 2
                        StockBadge {
                            id: badge
                            objectName: "stockBadge"
                            y: 2
                            width: implicitWidth
                            height: implicitHeight
                            label: root.badgeLabel
                            note: root.badgeNote
                            // Read only under the pointer: a bound row makes no copy of it.
                            help: badge.hovered ? root.badgeHelp : ""
                            symbols: root.badgeSymbols
                            spinning: root.badgeSpinning
                            tint: root.badgeTint
                            attention: root.badgeAttention
                            stale: root.badgeStale
                        }
                    }
                }

                Row {
                    id: buttons
                    anchors.right: parent.right
                    anchors.top: parent.top
                    QuickLookButton {
                        id: lookButton
                        objectName: "quickLookButton"
                        visible: itemActions.known
                        model: root.lines.appModel
                        key: root.key
                    }
                    SwapSymbol {
                        objectName: "linkMark"
                        width: 28
                        height: 28
                        systemName: root.linked ? "link" : "link.badge.plus"
                        size: 14
                        color: root.linked ? Theme.colors.accent : Theme.colors.secondaryText
                        HoverHandler { id: linkHover }
                        HoverTip {
                            text: root.linked ? "Linked to the unique matching Books item"
                                              : "Custom Books line; SKU is preserved in its description"
                            hovered: linkHover.hovered
                        }
                    }
                    IconButton {
                        id: replaceButton
                        objectName: "replaceLine"
                        visible: root.lines.appModel !== null
                        symbol: "arrow.triangle.swap"
                        help: "Replace this line with one or more items, or tick others to combine them into one alternative \u00B7 Undo with " + PanelLabels.key("⌘Z")
                        Accessible.name: "Replace or combine lines"
                        enabled: root.canEdit
                        onClicked: {
                            // The pane's sheet gives the keys back here when what had them is out of sight.
                            FocusReturn.opens(replaceButton)
                            root.lines.appModel.replaceLines.openReplace(root.lineID)
                        }
                    }
                    IconButton {
                        objectName: "moveUp"
                        symbol: "chevron.up"
                        help: "Move line up"
                        Accessible.name: help
                        enabled: root.canEdit && root.canMoveUp
                        onClicked: root.lines.moveLine(root.lineID, -1)
                    }
                    IconButton {
                        objectName: "moveDown"
                        symbol: "chevron.down"
                        help: "Move line down"
                        Accessible.name: help
                        enabled: root.canEdit && root.canMoveDown
                        onClicked: root.lines.moveLine(root.lineID, 1)
                    }
                    Item {
                        width: 13
                        height: 28
                        Rectangle {
                            anchors.centerIn: parent
                            width: 1
                            height: 18
                            color: Theme.primary(Theme.dark ? 0.18 : 0.14)
                        }
                    }
                    IconButton {
                        objectName: "removeLine"
                        symbol: "trash"
                        color: Theme.colors.danger
                        help: "Remove line \u00B7 Undo with " + PanelLabels.key("⌘Z")
                        Accessible.name: "Remove line"
                        enabled: root.canEdit
                        onClicked: root.lines.removeLine(root.lineID)
                    }
                }
            }

            Item {
                width: parent.width
                implicitHeight: Math.max(quantityField.implicitHeight, total.implicitHeight)

                Row {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    Row {
                        spacing: 5
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Qty"
                            size: 11
                            color: Theme.colors.secondaryText
                        }
                        ThemedField {
                            id: quantityField
                            objectName: "quantityField"
                            width: 64
                            font: (Theme.revision, Theme.fontOf(11, "", ""))
                            horizontalAlignment: TextInput.AlignRight
                            placeholderText: "Quantity"
                            text: root.quantityText
                            enabled: root.canEdit
                            Accessible.name: "Quantity"
                            // What was typed goes to the line the field took the keys for, also when
                            // the row was kept for another line as that one scrolled away.
                            property string editedLine
                            property string typed
                            property bool hasTyped
                            onActiveFocusChanged: if (activeFocus) { editedLine = root.lineID; hasTyped = false }
                            onTextEdited: { typed = text; hasTyped = true }
                            onEditingFinished: {
                                if (editedLine === root.lineID) root.lines.commitQuantity(root.lineID, text)
                                else if (hasTyped) root.lines.commitQuantity(editedLine, typed)
                                hasTyped = false
                                text = Qt.binding(() => root.quantityText)
                            }
                        }
                    }
                    Row {
                        spacing: 5
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Rate"
                            size: 11
                            color: Theme.colors.secondaryText
                        }
                        ThemedField {
                            objectName: "rateField"
                            width: 86
                            font: (Theme.revision, Theme.fontOf(11, "", ""))
                            horizontalAlignment: TextInput.AlignRight
                            placeholderText: "Required"
                            text: root.rateText
                            enabled: root.canEdit
                            Accessible.name: "Rate"
                            property string editedLine
                            property string typed
                            property bool hasTyped
                            onActiveFocusChanged: if (activeFocus) { editedLine = root.lineID; hasTyped = false }
                            onTextEdited: { typed = text; hasTyped = true }
                            onEditingFinished: {
                                if (editedLine === root.lineID) root.lines.commitRate(root.lineID, text)
                                else if (hasTyped) root.lines.commitRate(editedLine, typed)
                                hasTyped = false
                                text = Qt.binding(() => root.rateText)
                            }
                        }
                    }
                }
                ThemeText {
                    id: total
                    objectName: "lineTotal"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.totalText
                    size: 12
                    weight: "semibold"
                    design: "rounded"
                }
            }
        }
    }
}
