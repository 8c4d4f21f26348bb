import QtQuick
import QtQuick.Templates as T
import Tarnel

// "Pickups": the schedule of sales orders to be picked up, overdue, today and upcoming, with the
// hold, release, picked-up, undo and fulfil actions of each card. Open while the model says so;
// Done and Escape close it, Settings closes it and opens the settings window. The title stays in
// sight; only the schedule scrolls, and its list makes only the cards in sight.
ModalSheet {
    id: root

    required property PickupModel pickups

    signal showSettings()

    // The pickup whose hold sheet is open, as it was drawn; none while the id is empty.
    property string holdingId: ""
    property real holdingRevision: 0
    property string holdingNumber: ""

    open: pickups.shown
    sheetWidth: 720
    sheetHeight: Math.max(520, Math.min(640, room))
    onDismissed: pickups.close()
    onOpenChanged: if (!open) holdingId = ""

    function startHold(row: pickupRow) {
        holdSheet.reason = ""
        holdingRevision = row.revision
        holdingNumber = row.holdNumber
        holdingId = row.id
    }

    Column {
        id: column
        objectName: "pickupsColumn"
        x: 22
        y: 22
        width: parent.width - 44
        height: parent.height - 44
        spacing: 14

        Item {
            width: parent.width
            implicitHeight: Math.max(title.implicitHeight, doneButton.implicitHeight)
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                ThemeText {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Pickups"
                    size: 20
                    weight: "semibold"
                }
                ThemeText {
                    objectName: "pickupsDemo"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.pickups.isDemo
                    text: "Demo"
                    size: 11
                    weight: "semibold"
                    color: Theme.colors.secondaryText
                }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Spinner {
                    objectName: "pickupsSpinner"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.pickups.loading
                    size: 14
                }
                SecondaryButton {
                    objectName: "pickupsRefresh"
                    text: "Refresh"
                    small: true
                    enabled: !root.pickups.loading && !root.pickups.isDemo
                    onClicked: root.pickups.load()
                }
                PrimaryButton {
                    id: doneButton
                    objectName: "pickupsDone"
                    text: "Done"
                    small: true
                    onClicked: root.pickups.close()
                }
            }
        }

        // Why pickups can't be shown, alone.
        Item {
            objectName: "pickupsMessage"
            width: parent.width
            height: Math.max(0, column.height - y)
            visible: root.pickups.message !== ""
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 10
                ThemeText {
                    width: parent.width
                    text: root.pickups.message
                    size: 12.5
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
                SecondaryButton {
                    objectName: "pickupsSettings"
                    visible: !root.pickups.isPreview
                    text: "Settings"
                    small: true
                    onClicked: {
                        root.pickups.close()
                        root.showSettings()
                    }
                }
            }
        }

        SquareNoticeLine {
            objectName: "pickupsNotice"
            width: parent.width
            visible: root.pickups.message === "" && text !== ""
            text: root.pickups.notice
            font: (Theme.revision, Theme.fontOf(12.5, "", ""))
        }
        Row {
            objectName: "pickupsReading"
            spacing: 8
            visible: root.pickups.message === "" && !root.pickups.hasSchedule && root.pickups.loading
            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                size: 12
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Reading pickups\u2026"
                size: 12.5
                color: Theme.colors.secondaryText
            }
        }

        ListView {
            id: list
            objectName: "pickupsList"
            width: parent.width
            height: Math.max(0, column.height - y)
            visible: root.pickups.message === "" && root.pickups.hasSchedule
            clip: true
            spacing: 6
            boundsBehavior: Flickable.StopAtBounds
            model: root.pickups.rows
            // The header's text wraps once the list has its width, a line taller at a larger text
            // size: a list at its top stays there, the header whole, until the user scrolls it.
            property bool atTop: true
            onContentYChanged: atTop = contentY <= originY + 0.5
            onOriginYChanged: if (atTop) contentY = originY
            T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }
            // The delegates read the view's ids, which the linter does not follow into them.
            // qmllint disable unqualified
            header: Column {
                width: list.width - 4 - 12
                bottomPadding: 10
                spacing: 10
                ThemeText {
                    objectName: "pickupsFulfilment"
                    width: parent.width
                    text: root.pickups.fulfilment
                    size: 11.5
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
                ThemeText {
                    objectName: "pickupsTruncated"
                    visible: root.pickups.truncated
                    width: parent.width
                    text: "Some older orders weren't read; a pickup may be missing. Look it up in Zoho if you can't find it."
                    size: 12.5
                    color: Theme.colors.warning
                    wrapMode: Text.Wrap
                }
                ThemeText {
                    objectName: "pickupsHolds"
                    visible: text !== ""
                    text: root.pickups.holdsLine
                    size: 13
                    weight: "semibold"
                    color: Theme.colors.warning
                }
            }
            delegate: Item {
                id: line
                required property pickupRow row
                required property string kind
                width: list.width - 4 - 12
                implicitHeight: kind === "card" ? card.implicitHeight
                              : (kind === "heading" ? heading.implicitHeight : empty.implicitHeight)
                height: implicitHeight
                ThemeText {
                    id: heading
                    visible: line.kind === "heading"
                    topPadding: line.index > 0 ? 10 : 0
                    text: line.row.text
                    size: 15
                    weight: "semibold"
                }
                ThemeText {
                    id: empty
                    visible: line.kind === "empty"
                    text: line.row.text
                    size: 12.5
                    color: Theme.colors.secondaryText
                }
                Loader {
                    id: card
                    width: parent.width
                    active: line.kind === "card"
                    sourceComponent: PickupCard {
                        row: line.row
                        onActionChosen: action => {
                            if (action === "hold")
                                root.startHold(line.row)
                            else
                                root.pickups.act(line.row.id, line.row.revision, action)
                        }
                    }
                }
                required property int index
            }
            // qmllint enable unqualified
        }
    }

    PickupHoldSheet {
        id: holdSheet
        objectName: "pickupHoldSheet"
        pickups: root.pickups
        open: root.open && root.holdingId !== ""
        number: root.holdingNumber
        onCancelled: root.holdingId = ""
        onHeld: reason => {
            const id = root.holdingId
            root.holdingId = ""
            root.pickups.hold(id, root.holdingRevision, reason)
        }
    }
}
