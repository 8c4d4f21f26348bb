import QtQuick
import QtQuick.Templates as T
import Tarnel

// "Checkouts": every in-person checkout of the organization, on every device, newest first, with
// older pages on request. Open while the model says so; Done, Escape and Settings close it.
ModalSheet {
    id: root

    required property CheckoutModel checkouts

    signal showSettings()

    open: checkouts.listShown
    sheetWidth: 640
    sheetHeight: Math.max(460, Math.min(560, room))
    onDismissed: checkouts.closeList()
    // Asks for the first page on opening, and again once checkout becomes usable.
    readonly property bool reads: open && checkouts.message === ""
    onReadsChanged: if (reads) reading.restart()
    // On a later turn, so that the read's news does not reach the bindings that asked for it.
    Timer {
        id: reading
        interval: 0
        onTriggered: root.checkouts.loadList()
    }

    Column {
        id: column
        objectName: "checkoutListColumn"
        x: 22
        y: 22
        width: parent.width - 44
        height: parent.height - 44
        spacing: 14

        Item {
            id: header
            width: parent.width
            implicitHeight: Math.max(title.implicitHeight, doneButton.implicitHeight)
            ThemeText {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: "Checkouts"
                size: 20
                weight: "semibold"
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Spinner {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.checkouts.loadingList
                    size: 14
                }
                SecondaryButton {
                    objectName: "checkoutListRefresh"
                    text: "Refresh"
                    small: true
                    enabled: !root.checkouts.loadingList
                    onClicked: root.checkouts.loadList()
                }
                PrimaryButton {
                    id: doneButton
                    objectName: "checkoutListDone"
                    text: "Done"
                    small: true
                    onClicked: root.checkouts.closeList()
                }
            }
        }

        Row {
            objectName: "checkoutListMessage"
            width: parent.width
            spacing: 8
            visible: root.checkouts.message !== ""
            ThemeText {
                width: parent.width - (listSettings.visible ? listSettings.width + 8 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: root.checkouts.message
                size: 12.5
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            SecondaryButton {
                id: listSettings
                visible: !root.checkouts.isPreview
                text: "Settings"
                small: true
                onClicked: {
                    root.checkouts.closeList()
                    root.showSettings()
                }
            }
        }
        TextEdit {
            objectName: "checkoutListNotice"
            width: parent.width
            visible: root.checkouts.message === "" && text !== ""
            text: root.checkouts.listNotice
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            color: Theme.colors.warning
            font: (Theme.revision, Theme.fontOf(12.5, "", ""))
        }

        ThemeText {
            objectName: "checkoutListNotLive"
            visible: root.checkouts.hasList && !root.checkouts.listLive && !root.checkouts.isDemo
            text: "In-person checkout isn't live on the Planwright yet."
            size: 12.5
            color: Theme.colors.secondaryText
        }
        ThemeText {
            objectName: "checkoutListEmpty"
            visible: root.checkouts.hasList && root.checkouts.listRows.empty
            text: "No checkouts yet."
            size: 12.5
            color: Theme.colors.secondaryText
        }
        Row {
            visible: !root.checkouts.hasList && root.checkouts.message === "" && root.checkouts.loadingList
            spacing: 8
            Spinner { size: 14; anchors.verticalCenter: parent.verticalCenter }
            ThemeText {
                text: "Reading checkouts…"
                size: 12.5
                color: Theme.colors.secondaryText
            }
        }

        ListView {
            id: rows
            objectName: "checkoutListRows"
            visible: root.checkouts.hasList
            width: parent.width
            height: Math.max(0, column.height - y)
            clip: true
            spacing: 8
            boundsBehavior: Flickable.StopAtBounds
            model: root.checkouts.listRows
            T.ScrollBar.vertical: ThemedScrollBar {}
            delegate: Card {
                id: row
                required property string reference
                required property string stateTitle
                required property string tone
                required property string detail
                required property string problem
                required property string charge
                width: rows.width - 4  // qmllint disable unqualified
                radius: 10
                implicitHeight: rowBody.implicitHeight + 24
                Accessible.name: reference
                Column {
                    id: rowBody
                    x: 12
                    y: 12
                    width: parent.width - 24 - amount.implicitWidth - 10
                    spacing: 3
                    Row {
                        spacing: 8
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.reference
                            textFormat: Text.PlainText
                            color: Theme.colors.text
                            font: (Theme.revision, Theme.fontOf(13, "medium", "monospaced"))
                        }
                        CheckoutBadge {
                            anchors.verticalCenter: parent.verticalCenter
                            title: row.stateTitle
                            tone: row.tone
                        }
                    }
                    ThemeText {
                        width: parent.width
                        text: row.detail
                        size: 11
                        color: Theme.colors.secondaryText
                        elide: Text.ElideRight
                    }
                    ThemeText {
                        width: parent.width
                        visible: row.problem !== ""
                        text: row.problem
                        size: 11
                        color: Theme.colors.warning
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                Text {
                    id: amount
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    y: 12
                    text: row.charge
                    textFormat: Text.PlainText
                    color: Theme.colors.text
                    font: (Theme.revision, Theme.fontOf(13, "semibold", "monospaced"))
                }
            }
            footer: Item {
                width: rows.width  // qmllint disable unqualified
                height: olderButton.visible ? olderButton.implicitHeight + 8 : 0
                SecondaryButton {
                    id: olderButton
                    objectName: "showOlderCheckouts"
                    y: 8
                    visible: root.checkouts.listHasOlder  // qmllint disable unqualified
                    text: root.checkouts.loadingList ? "Reading…" : "Show older checkouts"  // qmllint disable unqualified
                    small: true
                    enabled: !root.checkouts.loadingList  // qmllint disable unqualified
                    onClicked: root.checkouts.loadMore()  // qmllint disable unqualified
                }
            }
        }
    }
}
