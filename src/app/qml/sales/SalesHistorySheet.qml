import QtQuick
import QtQuick.Templates as T
import Tarnel

// "Sales history": past in-person checkouts, refunds and exchanges with a filter of text, kind
// and days. Typing never searches: Return, Search, a kind, a From or To tick and every date
// change do. A card opens its quote or invoice. Done and Escape close the sheet.
ModalSheet {
    id: root

    required property SalesHistoryModel history

    signal showSettings()

    open: history.isShown
    firstField: searchField
    sheetWidth: 740
    sheetHeight: Math.max(520, Math.min(660, room))
    onDismissed: history.close()

    Column {
        id: column
        objectName: "salesHistoryColumn"
        x: 22
        y: 22
        width: parent.width - 44
        height: parent.height - 44
        spacing: 14

        Item {
            width: parent.width
            implicitHeight: Math.max(title.implicitHeight, doneButton.implicitHeight)
            ThemeText {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: "Sales history"
                size: 20
                weight: "semibold"
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Spinner {
                    objectName: "historyProgress"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.history.loading
                    size: 14
                }
                PrimaryButton {
                    id: doneButton
                    objectName: "historyDone"
                    text: "Done"
                    small: true
                    onClicked: root.history.close()
                }
            }
        }

        SalesMessageLine {
            objectName: "historyMessage"
            width: parent.width
            visible: root.history.message !== ""
            message: root.history.message
            preview: root.history.isPreview
            onSettings: {
                root.history.close()
                root.showSettings()
            }
        }

        Column {
            id: filters
            objectName: "historyFilters"
            width: parent.width
            visible: root.history.message === ""
            spacing: 8
            Row {
                spacing: 8
                ThemedField {
                    id: searchField
                    objectName: "historyText"
                    width: 320
                    placeholderText: "Customer or document number"
                    text: root.history.text
                    onTextEdited: root.history.text = text
                    onAccepted: root.history.search()
                }
                SecondaryButton {
                    objectName: "historySearch"
                    text: "Search"
                    small: true
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: root.history.problem === ""
                    onClicked: root.history.search()
                }
                SecondaryButton {
                    objectName: "historyClear"
                    visible: !root.history.filterEmpty
                    text: "Clear"
                    small: true
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: root.history.clear()
                }
            }
            Row {
                spacing: 12
                Row {
                    objectName: "historyKind"
                    spacing: 2
                    Accessible.name: "Kind"
                    // The delegates read the view's ids, which the linter does not follow into them.
                    // qmllint disable unqualified
                    Repeater {
                        model: [["", "All"], ["checkout", "Checkouts"], ["refund", "Refunds"], ["exchange", "Exchanges"]]
                        delegate: SecondaryButton {
                            id: segment
                            required property var modelData
                            readonly property bool chosen: root.history.kind === modelData[0]
                            objectName: "historyKind_" + (modelData[0] === "" ? "all" : modelData[0])
                            small: true
                            text: modelData[1]
                            weight: chosen ? "semibold" : "regular"
                            Accessible.checked: chosen
                            onClicked: {
                                root.history.kind = modelData[0]
                                root.history.search()
                            }
                            Rectangle {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.top: parent.bottom
                                anchors.topMargin: 2
                                height: 2
                                radius: 1
                                visible: segment.chosen
                                color: Theme.colors.accent
                            }
                        }
                    }
                    // qmllint enable unqualified
                }
                Row {
                    spacing: 4
                    ThemedCheckbox {
                        objectName: "historyFromTick"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "From"
                        checked: root.history.fromSet
                        onToggled: root.history.tick("from", checked)
                    }
                    DateField {
                        objectName: "historyFrom"
                        visible: root.history.fromSet
                        name: "From"
                        day: root.history.fromDay
                        onChosen: (year, month, day) => root.history.setDay("from", year, month, day)
                    }
                }
                Row {
                    spacing: 4
                    ThemedCheckbox {
                        objectName: "historyToTick"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "To"
                        checked: root.history.toSet
                        onToggled: root.history.tick("to", checked)
                    }
                    DateField {
                        objectName: "historyTo"
                        visible: root.history.toSet
                        name: "To"
                        day: root.history.toDay
                        onChosen: (year, month, day) => root.history.setDay("to", year, month, day)
                    }
                }
            }
            ThemeText {
                objectName: "historyProblem"
                visible: root.history.problem !== ""
                text: root.history.problem
                size: 12.5
                color: Theme.colors.warning
            }
        }

        // The list makes only the cards in sight.
        ListView {
            id: list
            objectName: "historyList"
            width: parent.width
            height: Math.max(0, column.height - y)
            visible: root.history.message === ""
            clip: true
            spacing: 6
            boundsBehavior: Flickable.StopAtBounds
            model: root.history.cards
            T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }
            // The header and footer read the view's ids, which the linter does not follow into them.
            // qmllint disable unqualified
            header: Column {
                width: list.width - 4
                bottomPadding: 10
                spacing: 10
                ThemeText {
                    objectName: "historyDemoLine"
                    visible: root.history.isDemo
                    text: "Demo history: your demo checkouts and refunds, and made-up past sales."
                    size: 12.5
                    color: Theme.colors.secondaryText
                }
                SquareNoticeLine {
                    objectName: "historyNotice"
                    width: parent.width
                    text: root.history.notice
                    font: (Theme.revision, Theme.fontOf(12.5, "", ""))
                }
                ThemeText {
                    visible: root.history.loaded && !root.history.isDemo && !root.history.checkoutsListed
                    text: "Checkouts aren't set up on the Planwright for this organization."
                    size: 12.5
                    color: Theme.colors.secondaryText
                }
                ThemeText {
                    visible: root.history.loaded && !root.history.isDemo && !root.history.refundsListed
                    text: "Refunds aren't set up on the Planwright for this organization."
                    size: 12.5
                    color: Theme.colors.secondaryText
                }
                Row {
                    objectName: "historyReading"
                    visible: root.history.readingShown
                    spacing: 6
                    Spinner { size: 12; anchors.verticalCenter: parent.verticalCenter }
                    ThemeText {
                        text: "Reading sales history…"
                        size: 12.5
                        color: Theme.colors.secondaryText
                    }
                }
                ThemeText {
                    objectName: "historyStatus"
                    width: parent.width
                    visible: text !== ""
                    text: root.history.statusLine
                    size: 12.5
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                    Component.onCompleted: Tips.keepClear(this)
                }
            }
            delegate: SalesHistoryButton {
                required property salesHistoryCard entry
                objectName: "historyEntry_" + entry.id
                width: list.width - 4
                card: entry
                onClicked: root.history.openEntry(entry.id)
            }
            footer: Item {
                width: list.width - 4
                height: older.visible ? older.implicitHeight + 10 : 0
                SecondaryButton {
                    id: older
                    objectName: "historyOlder"
                    y: 10
                    visible: root.history.hasNext
                    text: root.history.loading ? "Reading…" : "Show older"
                    small: true
                    enabled: !root.history.loading
                    onClicked: root.history.more()
                }
            }
            // qmllint enable unqualified
        }
    }
}
