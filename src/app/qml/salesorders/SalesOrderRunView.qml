import QtQuick
import Tarnel

// One paid quote's sales-order check: the number with its badge, the summary and "↻ Recheck"; the
// six stage chips; the outcome (the done card of a submitted order, the issue carousel, or "Every
// check passed"); the noted and passed checks; the quote's notice; and the submit row. Everything is
// read from the model under the quote's estimate ID; every button is one call of the model.
Column {
    id: root

    required property SalesOrderModel orders
    required property string estimateID
    // The colour the view stands on, for the carousel's edge fade.
    property color backdrop: Theme.colors.surface

    // The quote's answer as drawn now, with its busy text and notice.
    readonly property salesOrderRun run: (orders.revision, orders.run(estimateID))

    // What the cards and lists below read of the quote.
    SalesOrderChecks {
        id: quoteChecks
        orders: root.orders
        estimateID: root.estimateID
    }

    spacing: 12

    component DoneCard: Rectangle {
        id: card
        property string title
        property string detail
        property bool opens: false
        property string openTitle
        signal opened()

        width: parent ? parent.width : 0
        implicitHeight: doneColumn.implicitHeight + 36
        radius: (Theme.cornerRevision, Theme.radius(12))
        color: Theme.alpha(LevelColors.pass, 0.12)
        border.width: 1.5
        border.color: Theme.alpha(LevelColors.pass, 0.45)
        Column {
            id: doneColumn
            x: 18
            y: 18
            width: parent.width - 36
            spacing: 6
            SymbolIcon {
                name: "checkmark.circle.fill"
                size: 24
                color: LevelColors.pass
            }
            ThemeText {
                objectName: "doneTitle"
                width: parent.width
                text: card.title
                size: 18
                weight: "semibold"
                wrapMode: Text.Wrap
            }
            ThemeText {
                objectName: "doneDetail"
                width: parent.width
                text: card.detail
                size: 12.5
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            Item {
                visible: card.opens
                width: openButton.implicitWidth
                height: openButton.implicitHeight + 6
                SecondaryButton {
                    id: openButton
                    objectName: "openSalesOrderButton"
                    y: 6
                    text: card.openTitle
                    symbol: "arrow.right.circle"
                    font: (Theme.revision, Theme.fontOf(12, "medium", ""))
                    onClicked: card.opened()
                    HelpTip {
                        visible: openButton.hovered
                        text: "Show this sales order in Tarnel's Sales orders"
                    }
                }
            }
        }
    }

    // The header: number, badge and summary, and "↻ Recheck".
    Item {
        width: parent.width
        implicitHeight: Math.max(heading.implicitHeight, recheck.implicitHeight)
        Column {
            id: heading
            width: parent.width - (recheck.visible ? recheck.width + 8 : 0)
            spacing: 3
            Row {
                spacing: 8
                ThemeText {
                    objectName: "runTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.run.title
                    size: 14
                    weight: "semibold"
                    design: "monospaced"
                }
                Rectangle {
                    objectName: "runBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + 14
                    height: badgeText.implicitHeight + 4
                    radius: height / 2
                    color: Theme.alpha(LevelColors.color(root.run.badgeLevel), 0.13)
                    ThemeText {
                        id: badgeText
                        objectName: "runBadgeText"
                        anchors.centerIn: parent
                        text: root.run.badge
                        size: 10.5
                        weight: "bold"
                        // Kept readable on its own wash over a sheet as well as over the pane.
                        color: (Theme.colorRevision, Theme.legible(LevelColors.color(root.run.badgeLevel)))
                    }
                }
            }
            ThemeText {
                objectName: "runSummary"
                width: parent.width
                visible: text !== ""
                text: root.run.summary
                size: 11
                color: Theme.colors.secondaryText
                elide: Text.ElideRight
            }
        }
        QuotePlainButton {
            id: recheck
            objectName: "recheckButton"
            anchors.right: parent.right
            visible: !root.run.submitted
            enabled: root.run.canRecheck
            text: "\u21bb Recheck"
            size: 11
            onClicked: root.orders.recheckQuote(root.estimateID)
        }
    }

    // The six stages, one accessible element each.
    Flow {
        objectName: "stageChips"
        width: parent.width
        spacing: 4
        // The delegates read the view's ids, which the linter does not follow into them.
        // qmllint disable unqualified
        Repeater {
            model: root.run.stageTitles
            delegate: Rectangle {
                id: chip
                required property int index
                required property string modelData
                readonly property color tint: LevelColors.color(root.run.stageLevels[index] ?? "")
                readonly property string label: root.run.stageLabels[index] ?? ""
                objectName: "stage" + index
                width: chipRow.implicitWidth + 12
                height: chipRow.implicitHeight + 6
                radius: height / 2
                color: Theme.alpha(tint, 0.11)
                Accessible.role: Accessible.StaticText
                Accessible.name: label
                Row {
                    id: chipRow
                    x: 3
                    y: 3
                    spacing: 5
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        radius: 8
                        color: chip.tint
                        Text {
                            objectName: "stageGlyph"
                            anchors.centerIn: parent
                            text: root.run.stageGlyphs[chip.index] ?? ""
                            // White on the scheme's strong tints; the dark palettes' light tints take black.
                            color: Theme.dark ? "black" : "white"
                            font: (Theme.revision, Theme.fontOf(9.5, "bold", ""))
                            Accessible.ignored: true
                        }
                    }
                    ThemeText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: chip.modelData
                        size: 11
                        Accessible.ignored: true
                    }
                }
            }
        }
        // qmllint enable unqualified
    }

    // The outcome: the done card of a submitted order, the issues, or nothing left to do.
    DoneCard {
        objectName: "submittedCard"
        visible: root.run.outcome === "submitted"
        title: root.run.doneTitle
        detail: root.run.doneDetail
        opens: root.run.canOpen
        openTitle: root.run.openTitle
        onOpened: root.orders.openSalesOrderOf(root.estimateID)
    }
    // The issue carousel goes here: the quote's errors, then its warnings, one card at a time.
    Column {
        id: issuesSlot
        objectName: "issuesSlot"
        width: parent.width
        visible: root.run.outcome === "issues"
        // Made again each time the issues come back after a done card: the carousel starts afresh.
        Loader {
            width: issuesSlot.width
            active: root.run.outcome === "issues"
            sourceComponent: SalesOrderCarousel {
                objectName: "carousel"
                width: issuesSlot.width  // qmllint disable unqualified
                checks: quoteChecks  // qmllint disable unqualified
                backdrop: root.backdrop  // qmllint disable unqualified
            }
        }
    }
    DoneCard {
        objectName: "passedCard"
        visible: root.run.outcome === "passed"
        title: root.run.doneTitle
        detail: root.run.doneDetail
    }
    // The noted list goes here: passed checks that carry a note.
    Column {
        id: notedSlot
        objectName: "notedSlot"
        width: parent.width
        visible: root.run.hasNoted
        Loader {
            width: notedSlot.width
            active: root.run.hasNoted
            sourceComponent: NotedList {
                width: notedSlot.width  // qmllint disable unqualified
                checks: quoteChecks  // qmllint disable unqualified
            }
        }
    }
    // The passed list goes here: passed checks without a note, tinted in the success colour.
    Column {
        id: passedSlot
        objectName: "passedSlot"
        width: parent.width
        visible: root.run.hasPassed
        Loader {
            width: passedSlot.width
            active: root.run.hasPassed
            sourceComponent: PassedList {
                width: passedSlot.width  // qmllint disable unqualified
                checks: quoteChecks  // qmllint disable unqualified
            }
        }
    }

    SquareNoticeLine {
        objectName: "runNotice"
        width: parent.width
        text: root.run.notice
    }

    // The submit row: what stands in the way, or that all is clear, and the button.
    Column {
        objectName: "submitArea"
        width: parent.width
        visible: !root.run.submitted
        spacing: 12
        PaneDivider {
            vertical: false
            width: parent.width
        }
        Item {
            width: parent.width
            implicitHeight: Math.max(statusRow.implicitHeight, submitButton.implicitHeight)
            Row {
                id: statusRow
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - submitButton.width - 10
                spacing: 6
                Spinner {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.run.busy !== ""
                    size: 11
                }
                ThemeText {
                    objectName: "submitStatus"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - (root.run.busy !== "" ? 17 : 0)
                    text: root.run.status
                    size: 11.5
                    wrapMode: Text.Wrap
                }
            }
            PrimaryButton {
                id: submitButton
                objectName: "submitButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.run.submitTitle
                small: true
                enabled: root.run.canSubmit
                onClicked: root.orders.submitQuote(root.estimateID)
            }
        }
    }
}
