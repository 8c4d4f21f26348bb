import QtQuick
import QtQuick.Templates as T
import Tarnel

// Toe kick & molding: for each kind of trim the catalog stocks, the stock, the length and the
// pieces to buy; tick kinds, pick profiles, type lengths, ask a linked design for exact counts, and
// set the pieces on the quote. Shown while the application model holds an open trim sheet; keeps
// only which length field has the keyboard, in step with the model's highlight.
ModalSheet {
    id: root

    required property AppModel model
    required property QuoteModel quote

    readonly property TrimSheetModel sheet: root.model.trimSheet
    readonly property bool pricing: root.sheet ? root.sheet.pricing : false
    readonly property bool canSet: !!root.sheet && root.sheet.setBlocker === "" && root.quote.canEditDraft
                                   && !root.pricing

    function setOnQuote() {
        if (root.canSet)
            root.model.setTrimOnQuote()
    }
    // The highlighted row's length field takes the keyboard; a row with the design's counts has none.
    function focusHighlighted() {
        if (!root.sheet)
            return
        for (let i = 0; i < rowRepeater.count; ++i) {
            const row = rowRepeater.itemAt(i)
            if (row && row.highlighted) {
                if (!row.row.hasDesign)
                    row.lengthField.forceActiveFocus()
                else if (row.lengthField.activeFocus || !layerHoldsFocus())
                    keys.forceActiveFocus()
                region.show(row)
                return
            }
        }
    }
    function layerHoldsFocus(): bool {
        const item = root.Window.activeFocusItem
        return !!item && item !== root.Window.contentItem
    }

    open: root.sheet !== null
    sheetWidth: 560
    sheetHeight: 580
    onDismissed: root.model.closeTrim()
    onOpenChanged: if (open) Qt.callLater(root.focusHighlighted)
    Keys.onReturnPressed: root.setOnQuote()
    Keys.onEnterPressed: root.setOnQuote()

    Connections {
        target: root.sheet
        function onChanged() { Qt.callLater(root.focusHighlighted) }
    }

    Item {
        width: parent.width
        height: 580

        TrimKeys {
            id: keys
            objectName: "trimKeys"
            sheet: root.sheet
            focus: true
        }

        Column {
            id: top
            objectName: "trimSource"
            x: 18
            y: 18
            width: parent.width - 36
            spacing: 12

            ThemeText {
                text: "Toe kick & molding"
                size: 15
                weight: "semibold"
            }
            ThemeText {
                objectName: "trimSourceText"
                width: parent.width
                text: root.sheet ? root.sheet.source : ""
                size: 11
                wrapMode: Text.Wrap
                color: root.sheet && root.sheet.hasDesign ? Theme.colors.text : Theme.colors.secondaryText
            }
            Row {
                visible: !!root.sheet && root.sheet.hasDesignLink
                spacing: 8
                SecondaryButton {
                    id: ask
                    objectName: "trimAsk"
                    text: root.sheet ? root.sheet.askLabel : ""
                    symbol: "square.grid.2x2"
                    enabled: !!root.sheet && root.sheet.canAskDesign
                    onClicked: root.sheet.getDesignCounts()
                    HelpTip {
                        text: "Ask the Planwright to fit the ticked trim to this design's floor plan. Nothing in the design changes."
                        visible: ask.hovered
                    }
                }
                Spinner {
                    visible: !!root.sheet && root.sheet.isAskingDesign
                    size: 12
                    anchors.verticalCenter: parent.verticalCenter
                }
                ThemeText {
                    visible: !!root.sheet && root.sheet.isAskingDesign
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Asking the Planwright…"
                    size: 11
                    color: Theme.colors.secondaryText
                }
            }
            ThemeText {
                objectName: "trimUnavailable"
                width: parent.width
                visible: !!root.sheet && root.sheet.hasDesignLink && text !== ""
                text: root.sheet ? root.sheet.designUnavailable : ""
                size: 11
                wrapMode: Text.Wrap
                color: Theme.colors.secondaryText
            }
            ThemeText {
                objectName: "trimDesignError"
                width: parent.width
                visible: text !== ""
                text: root.sheet ? root.sheet.designError : ""
                size: 11
                wrapMode: Text.Wrap
                color: Theme.colors.warning
            }
            ThemeText {
                objectName: "trimDesignNotice"
                width: parent.width
                visible: text !== ""
                text: root.sheet ? root.sheet.designNotice : ""
                size: 11
                wrapMode: Text.Wrap
                color: Theme.colors.accent
            }
        }

        Flickable {
            id: region
            objectName: "trimRows"
            x: 18
            anchors.top: top.bottom
            anchors.topMargin: 12
            anchors.bottom: emptyCatalog.visible ? emptyCatalog.top : footer.top
            anchors.bottomMargin: 12
            width: parent.width - 36
            clip: true
            contentWidth: width
            contentHeight: rows.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            // Scrolls by the least that shows the row whole.
            function show(row: Item) {
                const y = row.mapToItem(rows, 0, 0).y
                let target = contentY
                if (y < contentY)
                    target = y
                else if (y + row.height > contentY + height)
                    target = y + row.height - height
                if (target === contentY)
                    return
                scrolling.to = Math.max(0, target)
                scrolling.restart()
            }
            NumberAnimation on contentY {
                id: scrolling
                running: false
                duration: Theme.motion(120)
                easing.type: Easing.OutQuad
            }

            T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }

            Column {
                id: rows
                width: region.width - 10
                spacing: 4

                Repeater {
                    id: rowRepeater
                    model: root.sheet ? root.sheet.rows : []
                    delegate: TrimSheetRow {
                        id: rowView
                        required property var modelData
                        width: rows.width
                        row: rowView.modelData
                        pricing: root.pricing
                        onHighlight: root.sheet.highlight(rowView.modelData.role)
                        onTicked: on => root.sheet.setIncluded(rowView.modelData.role, on)
                        onChosen: sku => root.sheet.choose(rowView.modelData.role, sku)
                        onLengthEdited: text => root.sheet.typeLength(rowView.modelData.role, text)
                    }
                }
                Column {
                    objectName: "trimNotes"
                    x: 8
                    width: parent.width - 16
                    spacing: 4
                    visible: !!root.sheet && root.sheet.notes.length > 0
                    Repeater {
                        model: root.sheet ? root.sheet.notes : []
                        delegate: ThemeText {
                            required property string modelData
                            width: parent.width
                            text: modelData
                            size: 11
                            wrapMode: Text.Wrap
                            color: Theme.colors.warning
                        }
                    }
                }
            }
        }

        ThemeText {
            id: emptyCatalog
            objectName: "trimEmptyCatalog"
            x: 18
            anchors.bottom: footer.top
            anchors.bottomMargin: 12
            visible: !!root.sheet && root.sheet.rows.length === 0
            text: "The catalog has no toe kick or molding stock."
            size: 11
            color: Theme.colors.secondaryText
        }

        Column {
            id: footer
            objectName: "trimFooter"
            x: 18
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            width: parent.width - 36
            spacing: 6

            ThemeText {
                objectName: "trimMissing"
                width: parent.width
                visible: text !== ""
                text: root.sheet ? root.sheet.missing : ""
                size: 11
                wrapMode: Text.Wrap
                color: Theme.colors.warning
            }
            ThemeText {
                objectName: "trimSets"
                width: parent.width
                text: !root.sheet ? "" : (root.sheet.setBlocker !== "" ? root.sheet.setBlocker : root.sheet.sets)
                size: 11
                wrapMode: Text.Wrap
                color: Theme.colors.secondaryText
            }
            Item {
                width: parent.width
                implicitHeight: Math.max(hints.implicitHeight, setButton.implicitHeight)
                ThemeText {
                    id: hints
                    objectName: "trimKeyHints"
                    anchors.left: parent.left
                    anchors.right: buttons.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.sheet ? root.sheet.keyHints : ""
                    size: 11
                    color: Theme.colors.faintText
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: 11 * 0.8
                    elide: Text.ElideRight
                }
                Row {
                    id: buttons
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Spinner {
                        visible: root.pricing
                        size: 12
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    ThemeText {
                        visible: root.pricing
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Pricing from Books…"
                        size: 11
                        color: Theme.colors.secondaryText
                    }
                    SecondaryButton {
                        objectName: "trimCancel"
                        text: "Cancel"
                        onClicked: root.model.closeTrim()
                    }
                    PrimaryButton {
                        id: setButton
                        objectName: "trimSet"
                        text: "Set on quote"
                        enabled: root.canSet
                        onClicked: root.setOnQuote()
                    }
                }
            }
        }
    }
}
