import QtQuick
import QtQuick.Templates as T
import Tarnel

// The Replace sheet: tick the quote lines to take out, choose the catalog items to put in their
// place, and apply them as one change. Shown while the application model holds a request; keeps
// only its ticks, picks and search text, and changes the quote through the application model.
ModalSheet {
    id: root

    required property AppModel model

    readonly property alias sheet: choice

    open: choice.open
    sheetWidth: 560
    sheetHeight: 600
    onDismissed: choice.cancel()
    firstField: search
    defaultKeys: KeyRules.AnyReturn
    // Return in the search with one item found puts that item in; else it applies.
    onDefaultAction: {
        if (search.activeFocus && choice.results.length === 1)
            choice.choose(0)
        else if (choice.canApply)
            choice.apply()
    }
    onOpenChanged: {
        root.placingTicked = open
        if (open)
            Qt.callLater(root.showTicked)  // qmllint disable type
    }

    // The take-out list scrolled inside to the line the sheet opened for, again as the sheet lays
    // out, until the user scrolls it: it and the search field below stay in sight together at
    // every text size.
    property bool placingTicked: false
    function showTicked() {
        for (let i = 0; i < lineTicks.count; ++i) {
            const tick = lineTicks.itemAt(i)
            if (!tick || !tick.line.ticked)
                continue
            const most = Math.max(0, lineList.contentHeight - lineList.height)
            const wanted = tick.y + tick.height <= lineList.height ? 0 : tick.y - (lineList.height - tick.height) / 2
            lineList.contentY = Math.max(0, Math.min(most, wanted))
            return
        }
    }

    ReplaceLinesSheetModel {
        id: choice
        model: root.model
        onSearchFocusWanted: search.forceActiveFocus()
    }

    Item {
        anchors.fill: parent
        anchors.margins: 18

        ThemeText {
            id: title
            width: parent.width
            text: "Replace lines"
            size: 15
            weight: "semibold"
        }
        ThemeText {
            id: help
            anchors.top: title.bottom
            anchors.topMargin: 12
            width: parent.width
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Tick the lines to take out, then choose what goes in their place. Tick several to combine them into one alternative item."
        }

        Flickable {
            id: region
            objectName: "replaceRegion"
            anchors.top: help.bottom
            anchors.topMargin: 12
            anchors.bottom: footer.top
            anchors.bottomMargin: 12
            width: parent.width
            clip: true
            contentWidth: width
            contentHeight: sections.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            enabled: !root.model.replaceLines.replacing

            T.ScrollBar.vertical: ThemedScrollBar {}

            // Past a screenful of lines the field to type in, and the items it finds, come into sight.
            FocusReveal {
                flickable: region
                content: sections
            }

            Column {
                id: sections
                width: region.width - 6
                spacing: 14

                Column {
                    objectName: "linesSection"
                    width: parent.width
                    spacing: 6

                    SectionLabel {
                        id: takeOutLabel
                        label: "Take out"
                        color: Theme.colors.secondaryText
                    }
                    // The lines scroll inside once they would push the search out of sight, never
                    // shorter than a third of the sheet.
                    InnerScroller {
                        id: lineList
                        objectName: "replaceLineList"
                        width: parent.width
                        height: Math.min(ticks.implicitHeight,
                                         Math.max(region.height / 3,
                                                  region.height - replacementSection.implicitHeight
                                                  - takeOutLabel.height - divider.height - 2 * sections.spacing - 6))
                        contentWidth: width
                        contentHeight: ticks.implicitHeight
                        onHeightChanged: if (root.placingTicked) root.showTicked()
                        onContentHeightChanged: if (root.placingTicked) root.showTicked()
                        onMovementStarted: root.placingTicked = false

                        T.ScrollBar.vertical: ThemedScrollBar {}

                        Column {
                            id: ticks
                            width: lineList.width - 8
                            spacing: 6
                            // Made only while a request is open: a closed sheet would otherwise
                            // make a row for every quote line at every edit of the quote.
                            Repeater {
                                id: lineTicks
                                model: choice.open ? choice.lines : []
                                delegate: ReplaceLineTick {
                                    id: tick
                                    objectName: "replaceLine"
                                    required property var modelData
                                    width: ticks.width  // qmllint disable unqualified
                                    line: tick.modelData
                                    onToggled: on => choice.setTicked(tick.modelData.id, on)  // qmllint disable unqualified
                                }
                            }
                        }
                    }
                }

                PaneDivider {
                    id: divider
                    vertical: false
                    width: parent.width
                }

                Column {
                    id: replacementSection
                    objectName: "replacementSection"
                    width: parent.width
                    spacing: 8
                    KeyRules.revealedWhole: true

                    SectionLabel {
                        label: choice.sectionLabel
                        color: Theme.colors.secondaryText
                    }
                    // By count, so that a typed quantity keeps its row and the field its focus.
                    Repeater {
                        model: choice.picks.length
                        delegate: ReplacePickRow {
                            id: row
                            required property int index
                            width: sections.width  // qmllint disable unqualified
                            pick: choice.picks[row.index] || ({})  // qmllint disable unqualified
                            onQuantityEdited: text => choice.setQuantityText(row.pick.id, text)  // qmllint disable unqualified
                            onRemoved: choice.remove(row.pick.id)  // qmllint disable unqualified
                        }
                    }
                    ThemedField {
                        id: search
                        objectName: "replaceSearch"
                        width: parent.width
                        placeholderText: choice.searchPlaceholder
                        text: choice.query
                        onTextEdited: choice.query = text
                    }
                    Flow {
                        width: parent.width
                        spacing: 6
                        visible: choice.results.length > 0
                        Repeater {
                            model: choice.results
                            delegate: ReplaceChip {
                                id: chip
                                objectName: "replaceResult"
                                required property var modelData
                                required property int index
                                text: chip.modelData.text
                                help: chip.modelData.name
                                onClicked: choice.choose(chip.index)  // qmllint disable unqualified
                            }
                        }
                    }
                    ThemeText {
                        visible: choice.noMatches
                        size: 11
                        color: Theme.colors.secondaryText
                        text: "No catalog items match."
                    }
                }
            }
        }

        Column {
            id: footer
            objectName: "replaceFooter"
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 6

            ThemeText {
                objectName: "replaceStatus"
                width: parent.width
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
                text: choice.status
                Component.onCompleted: Tips.keepClear(this)
            }
            ThemeText {
                objectName: "replaceError"
                width: parent.width
                visible: root.model.replaceLines.replaceError !== ""
                size: 11
                color: Theme.colors.warning
                wrapMode: Text.Wrap
                text: root.model.replaceLines.replaceError
            }
            Row {
                anchors.right: parent.right
                spacing: 8

                SecondaryButton {
                    objectName: "replaceCancel"
                    text: "Cancel"
                    onClicked: choice.cancel()
                }
                PrimaryButton {
                    objectName: "replaceApply"
                    text: choice.applyLabel
                    enabled: choice.canApply
                    onClicked: choice.apply()
                }
            }
        }
    }
}
