import QtQuick
import QtQuick.Templates as T
import Tarnel

// "Shopify orders": the store's orders of the last 60 days as cards, or one order's facts,
// payments and refunds. Open while the model says so; Done and Escape close it, Settings closes it
// and opens the settings window. The header stays in sight; only the list or the detail scrolls.
ModalSheet {
    id: root

    required property ShopifyOrdersModel orders

    signal showSettings()

    open: orders.isShown
    sheetWidth: 720
    sheetHeight: Math.max(520, Math.min(640, room))
    onDismissed: orders.close()

    Column {
        id: column
        objectName: "shopifyOrdersColumn"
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
                SecondaryButton {
                    objectName: "shopifyBack"
                    visible: root.orders.hasOpened
                    anchors.verticalCenter: parent.verticalCenter
                    text: "← All orders"
                    small: true
                    onClicked: root.orders.back()
                }
                ThemeText {
                    id: title
                    objectName: "shopifyTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.orders.title
                    size: 20
                    weight: "semibold"
                }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Spinner {
                    objectName: "shopifyProgress"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.orders.hasOpened && root.orders.loading
                    size: 14
                }
                SecondaryButton {
                    objectName: "shopifyRefresh"
                    visible: !root.orders.hasOpened && root.orders.message === ""
                    text: "Refresh"
                    small: true
                    enabled: !root.orders.loading
                    onClicked: root.orders.refresh()
                }
                PrimaryButton {
                    id: doneButton
                    objectName: "shopifyDone"
                    text: "Done"
                    small: true
                    onClicked: root.orders.close()
                }
            }
        }

        SalesMessageLine {
            objectName: "shopifyMessage"
            width: parent.width
            visible: root.orders.message !== ""
            message: root.orders.message
            preview: root.orders.isPreview
            onSettings: {
                root.orders.close()
                root.showSettings()
            }
        }

        // The list makes only the cards in sight.
        ListView {
            id: list
            objectName: "shopifyList"
            width: parent.width
            height: Math.max(0, column.height - y)
            visible: root.orders.message === "" && !root.orders.hasOpened
            clip: true
            spacing: 4
            boundsBehavior: Flickable.StopAtBounds
            model: root.orders.cards
            T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }
            // The header and footer read the view's ids, which the linter does not follow into them.
            // qmllint disable unqualified
            header: Column {
                width: list.width - 4
                bottomPadding: 8
                spacing: 12
                ThemeText {
                    objectName: "shopifyDemoLine"
                    visible: root.orders.isDemo
                    text: "Demo orders: made up, not from the store."
                    size: 12.5
                    color: Theme.colors.secondaryText
                }
                SquareNoticeLine {
                    objectName: "shopifyNotice"
                    width: parent.width
                    text: root.orders.notice
                    font: (Theme.revision, Theme.fontOf(12.5, "", ""))
                }
                ThemeText {
                    objectName: "shopifyEmpty"
                    visible: root.orders.emptyShown
                    text: "No Shopify orders in the last 60 days."
                    size: 12.5
                    color: Theme.colors.secondaryText
                }
            }
            delegate: ShopifyOrderButton {
                required property var modelData
                objectName: "shopifyOrder_" + modelData.id
                width: list.width - 4
                card: modelData
                onClicked: root.orders.open(modelData.id)
            }
            footer: Item {
                width: list.width - 4
                height: moreOrders.visible ? moreOrders.implicitHeight + 12 : 0
                SecondaryButton {
                    id: moreOrders
                    objectName: "shopifyMore"
                    y: 12
                    visible: root.orders.hasNext
                    text: "More orders"
                    small: true
                    enabled: !root.orders.loading
                    onClicked: root.orders.more()
                }
            }
            // qmllint enable unqualified
        }

        Flickable {
            id: detailScroll
            objectName: "shopifyDetail"
            width: parent.width
            height: Math.max(0, column.height - y)
            visible: root.orders.message === "" && root.orders.hasOpened
            clip: true
            contentWidth: width
            contentHeight: detail.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }

            Column {
                id: detail
                width: detailScroll.width - 4
                spacing: 12
                ThemeText {
                    visible: root.orders.isDemo
                    text: "Demo orders: made up, not from the store."
                    size: 12.5
                    color: Theme.colors.secondaryText
                }
                Grid {
                    objectName: "shopifyFacts"
                    columns: 2
                    columnSpacing: 16
                    rowSpacing: 4
                    // Two cells a fact: its label, then its value, which can be selected.
                    Repeater {
                        model: root.orders.facts.length * 2
                        delegate: TextEdit {
                            required property int index
                            readonly property var fact: root.orders.facts[Math.floor(index / 2)] // qmllint disable unqualified
                            readonly property bool isLabel: index % 2 === 0
                            text: fact ? (isLabel ? fact.label : fact.value) : ""
                            readOnly: true
                            selectByMouse: !isLabel
                            activeFocusOnPress: !isLabel
                            textFormat: TextEdit.PlainText
                            color: isLabel ? Theme.colors.secondaryText : Theme.colors.text
                            font: (Theme.revision, Theme.fontOf(12.5, "", ""))
                        }
                    }
                }
                ThemeText {
                    text: "Payments"
                    size: 14
                    weight: "semibold"
                }
                ThemeText {
                    visible: root.orders.paymentLines.length === 0
                    text: "No payments yet."
                    size: 12.5
                    color: Theme.colors.secondaryText
                }
                Repeater {
                    model: root.orders.paymentLines
                    delegate: ShopifyOrderLineCard {
                        required property var modelData
                        width: detail.width // qmllint disable unqualified
                        line: modelData
                    }
                }
                ThemeText {
                    visible: root.orders.refundLines.length > 0
                    text: "Refunds"
                    size: 14
                    weight: "semibold"
                }
                Repeater {
                    model: root.orders.refundLines
                    delegate: ShopifyOrderLineCard {
                        required property var modelData
                        width: detail.width // qmllint disable unqualified
                        line: modelData
                    }
                }
                ThemeText {
                    width: parent.width
                    text: "Read-only. Refunds made in Shopify admin wait in the Planwright's review queue to be recorded in Zoho Books."
                    size: 12.5
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
