import QtQuick
import QtQuick.Templates as T
import Tarnel

// "Square sales": the unclaimed Square Register sales and the review queue, with the import health
// on top. Open while the model says so; Done and Escape close it, Settings closes it and opens the
// settings window. Its title and the list switch stay in sight; only the list scrolls.
ModalSheet {
    id: root

    required property SquareSalesModel sales

    signal showSettings()

    open: sales.shown
    sheetWidth: 720
    sheetHeight: Math.max(520, Math.min(640, room))
    onDismissed: sales.close()

    Column {
        id: column
        objectName: "squareSalesColumn"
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
                text: "Square sales"
                size: 20
                weight: "semibold"
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Spinner {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.sales.loading
                    size: 14
                }
                SecondaryButton {
                    objectName: "squareRefresh"
                    text: "Refresh"
                    small: true
                    enabled: !root.sales.loading
                    onClicked: root.sales.refresh()
                }
                PrimaryButton {
                    id: doneButton
                    objectName: "squareDone"
                    text: "Done"
                    small: true
                    onClicked: root.sales.close()
                }
            }
        }

        SquareHealthSummary {
            objectName: "squareHealth"
            width: parent.width
            visible: root.sales.healthCard.present
            health: root.sales.healthCard
        }

        Row {
            objectName: "squareTabs"
            spacing: 4
            Accessible.name: "List"
            // The delegates read the view's ids, which the linter does not follow into them.
            // qmllint disable unqualified
            Repeater {
                model: [["sales", root.sales.salesTitle], ["review", root.sales.reviewTitle]]
                delegate: SecondaryButton {
                    id: segment
                    required property var modelData
                    readonly property bool chosen: root.sales.tab === modelData[0]
                    objectName: "squareTab_" + modelData[0]
                    small: true
                    text: modelData[1]
                    weight: chosen ? "semibold" : "regular"
                    Accessible.checked: chosen
                    onClicked: root.sales.tab = modelData[0]
                    // The chosen list's mark.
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
        }

        Row {
            objectName: "squareMessage"
            width: parent.width
            spacing: 8
            visible: root.sales.message !== ""
            ThemeText {
                width: parent.width - (settingsButton.visible ? settingsButton.width + 8 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: root.sales.message
                size: 12.5
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            SecondaryButton {
                id: settingsButton
                visible: !root.sales.isPreview
                text: "Settings"
                small: true
                onClicked: {
                    root.sales.close()
                    root.showSettings()
                }
            }
        }
        SquareNoticeLine {
            objectName: "squareNotice"
            width: parent.width
            text: root.sales.notice
            font: (Theme.revision, Theme.fontOf(12.5, "", ""))
        }
        ThemeText {
            objectName: "squareDemoLine"
            visible: root.sales.isDemo
            text: "Fictional demo sales: claims and actions change this computer only."
            size: 12.5
            color: Theme.colors.secondaryText
        }

        // The sales list makes only the cards in sight, so a long list opens at once.
        ListView {
            id: salesList
            objectName: "squareSalesScroll"
            width: parent.width
            height: Math.max(0, column.height - y)
            visible: root.sales.tab === "sales"
            clip: true
            spacing: 8
            boundsBehavior: Flickable.StopAtBounds
            model: root.sales.saleRows
            T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }
            header: Column {
                width: salesList.width - 12 // qmllint disable unqualified
                bottomPadding: 8
                spacing: 8
                ThemeText {
                    width: parent.width
                    text: "To claim a sale, open the customer's invoice or quote in Tarnel and choose Claim Square sale."
                    size: 12.5
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
                ThemeText {
                    objectName: "squareSalesEmpty"
                    visible: root.sales.salesEmptyShown // qmllint disable unqualified
                    text: "No unclaimed Square sales."
                    size: 12.5
                    color: Theme.colors.secondaryText
                }
            }
            // The delegates read the view's ids, which the linter does not follow into them.
            // qmllint disable unqualified
            delegate: SquareSaleRow {
                id: saleRow
                required property string key
                required property string busy
                required property string notice
                required property bool clearable
                required property bool resendable
                width: salesList.width - 12
                SquareResend {
                    width: parent.width
                    visible: saleRow.clearable
                    model: root.sales
                    key: saleRow.key
                    busy: saleRow.busy
                    resendable: saleRow.resendable
                }
                SquareBusyLine {
                    visible: !saleRow.clearable && saleRow.busy !== ""
                    text: saleRow.busy
                }
                SquareNoticeLine {
                    width: parent.width
                    text: saleRow.notice
                }
            }
            footer: Item {
                width: salesList.width - 12
                height: moreSales.visible ? moreSales.implicitHeight + 8 : 0
                SecondaryButton {
                    id: moreSales
                    objectName: "squareSalesMore"
                    y: 8
                    visible: root.sales.salesHasMore
                    text: "Show more"
                    small: true
                    enabled: !root.sales.loading
                    onClicked: root.sales.loadMoreNamed("sales")
                }
            }
        }
        // qmllint enable unqualified

        // The review list is made only while its tab is shown.
        Loader {
            width: parent.width
            height: Math.max(0, column.height - y)
            active: root.sales.tab === "review"
            visible: active
            sourceComponent: Flickable {
                id: scroller
                clip: true
                contentWidth: width
                contentHeight: reviewList.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }

                // An item's form opens with its reason and its buttons in sight.
                FocusReveal {
                    flickable: scroller
                    content: reviewList
                }

                SquareReviewList {
                    id: reviewList
                    width: scroller.width - 12
                    model: root.sales // qmllint disable unqualified
                    rows: root.sales.reviewRows // qmllint disable unqualified
                }
            }
        }
    }
}
