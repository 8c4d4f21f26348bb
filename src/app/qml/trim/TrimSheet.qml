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

    readonly property TrimSheetModel sheet: root.model.trim.trimSheet
    readonly property bool pricing: root.sheet ? root.sheet.pricing : false
    readonly property bool canSet: !!root.sheet && root.sheet.setBlocker === "" && root.quote.canEditDraft
                                   && !root.pricing

    function setOnQuote() {
        if (root.canSet)
            root.model.trim.setTrimOnQuote()
    }
    // The length field that should hold the keyboard: the highlighted row's, none for a row with
    // the design's counts. Followed only when it changes, so Tab may leave the fields.
    property string wantedField: "-"

    function holdsKeys(row: Item): bool {
        for (let each = root.Window.activeFocusItem; each; each = each.parent) {
            if (each === row)
                return true
        }
        return false
    }

    function followHighlight() {
        if (!root.sheet)
            return
        for (let i = 0; i < rowRepeater.count; ++i) {
            const row = rowRepeater.itemAt(i)
            if (!row || !row.highlighted)
                continue
            const wanted = row.row.hasDesign ? "" : row.row.role
            region.show(row)
            if (wanted === root.wantedField)
                return
            root.wantedField = wanted
            // A control of the row that has the keys (its tick, reached by Tab) keeps them.
            if (holdsKeys(row))
                return
            if (wanted !== "")
                row.lengthField.forceActiveFocus()
            else if (row.lengthField.activeFocus)
                keys.forceActiveFocus()
            return
        }
    }

    open: root.sheet !== null
    sheetWidth: 560
    sheetHeight: 580
    onDismissed: root.model.trim.closeTrim()
    onOpenChanged: {
        root.wantedField = "-"
        if (open)
            Qt.callLater(root.followHighlight)  // qmllint disable type
    }
    defaultKeys: KeyRules.AnyReturn
    onDefaultAction: root.setOnQuote()

    Connections {
        target: root.sheet
        function onChanged() { Qt.callLater(root.followHighlight) }  // qmllint disable type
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
                duration: (Theme.revision, Theme.motion(120))
                easing.type: Easing.OutQuad
            }

            T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }

            Column {
                id: rows
                width: region.width - 10
                spacing: 4

                // By count, so that a typed length keeps its row and the field its focus.
                Repeater {
                    id: rowRepeater
                    model: root.sheet ? root.sheet.rows.length : 0
                    delegate: TrimSheetRow {
                        id: rowView
                        required property int index
                        width: rows.width  // qmllint disable unqualified
                        row: root.sheet ? (root.sheet.rows[rowView.index] || ({})) : ({})  // qmllint disable unqualified
                        pricing: root.pricing  // qmllint disable unqualified
                        onHighlight: root.sheet.highlight(rowView.row.role)  // qmllint disable unqualified
                        onTicked: on => root.sheet.setIncluded(rowView.row.role, on)  // qmllint disable unqualified
                        onChosen: sku => root.sheet.choose(rowView.row.role, sku)  // qmllint disable unqualified
                        onLengthEdited: text => root.sheet.typeLength(rowView.row.role, text)  // qmllint disable unqualified
                    }
                }
                Column {
                    id: notes
                    objectName: "trimNotes"
                    x: 8
                    width: parent.width - 16
                    spacing: 4
                    visible: !!root.sheet && root.sheet.notes.length > 0
                    Repeater {
                        model: root.sheet ? root.sheet.notes : []
                        delegate: ThemeText {
                            id: note
                            required property string modelData
                            width: notes.width  // qmllint disable unqualified
                            text: note.modelData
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
                    minimumPointSize: Math.max(1, hints.font.pointSize * 0.8)
                    minimumPixelSize: Math.max(1, hints.font.pixelSize * 0.8)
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
                        onClicked: root.model.trim.closeTrim()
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
