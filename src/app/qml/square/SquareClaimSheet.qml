import QtQuick
import QtQuick.Templates as T
import Tarnel

// "Claim a Square sale" for the invoice or quote open in the document pane: the unclaimed sales,
// those that settle the document exactly first, one click each, and the review items whose sale
// may be claimed for it. Cancel and Escape close it; so does a claim made from it.
ModalSheet {
    id: root

    required property SquareSalesModel sales

    open: sales.claimOpen
    sheetWidth: 620
    sheetHeight: Math.max(420, Math.min(540, room))
    onDismissed: sales.closeClaim()

    Column {
        id: column
        objectName: "squareClaimColumn"
        x: 22
        y: 22
        width: parent.width - 44
        height: parent.height - 44
        spacing: 14

        Item {
            width: parent.width
            implicitHeight: Math.max(title.implicitHeight, cancelButton.implicitHeight)
            ThemeText {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: "Claim a Square sale"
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
                    id: cancelButton
                    objectName: "squareClaimCancel"
                    text: "Cancel"
                    small: true
                    onClicked: root.sales.closeClaim()
                }
            }
        }
        ThemeText {
            width: parent.width
            text: root.sales.claimLine
            size: 12.5
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        ThemeText {
            width: parent.width
            visible: root.sales.message !== ""
            text: root.sales.message
            size: 12.5
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        SquareNoticeLine {
            width: parent.width
            text: root.sales.notice
            font: (Theme.revision, Theme.fontOf(12.5, "", ""))
        }
        // A quote sold another way takes no claim, nor one whose figure is still being read: the
        // sentence says why, and what to do.
        SquareNoticeLine {
            objectName: "squareClaimRefused"
            width: parent.width
            text: root.sales.claimRefused
            font: (Theme.revision, Theme.fontOf(12.5, "", ""))
        }

        Flickable {
            id: scroller
            width: parent.width
            height: Math.max(0, column.height - y)
            clip: true
            contentWidth: width
            contentHeight: offered.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }

            Column {
                id: offered
                width: scroller.width - 12
                spacing: 8
                ThemeText {
                    visible: root.sales.claimEmptyShown
                    text: "No unclaimed Square sales."
                    size: 12.5
                    color: Theme.colors.secondaryText
                }
                // The delegates read the view's ids, which the linter does not follow into them.
                // qmllint disable unqualified
                Repeater {
                    model: root.sales.claimRows
                    delegate: SquareSaleRow {
                        id: saleRow
                        required property string key
                        required property string busy
                        required property string notice
                        required property bool clearable
                        required property bool resendable
                        required property bool settles
                        required property string beyond
                        width: offered.width
                        ThemeText {
                            width: parent.width
                            visible: saleRow.beyond !== ""
                            text: saleRow.beyond
                            size: 11
                            wrapMode: Text.Wrap
                            color: Theme.colors.warning
                        }
                        Item {
                            width: parent.width
                            implicitHeight: Math.max(settlesLine.implicitHeight, claimButton.implicitHeight,
                                                     resend.implicitHeight)
                            ThemeText {
                                id: settlesLine
                                anchors.verticalCenter: parent.verticalCenter
                                visible: saleRow.settles
                                text: "Settles it exactly"
                                size: 11
                                color: Theme.colors.success
                            }
                            SquareResend {
                                id: resend
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - settlesLine.implicitWidth - 12
                                visible: saleRow.clearable
                                model: root.sales
                                key: saleRow.key
                                busy: saleRow.busy
                                resendable: saleRow.resendable
                            }
                            SquareBusyLine {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !saleRow.clearable && saleRow.busy !== ""
                                text: saleRow.busy
                            }
                            PrimaryButton {
                                id: claimButton
                                objectName: "squareClaim_" + saleRow.key
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                // A read no longer asked by itself is asked again by the press.
                                visible: !saleRow.clearable && saleRow.busy === ""
                                         && (root.sales.claimRefused === "" || root.sales.claimAsksOnPress)
                                text: "Claim this sale"
                                small: true
                                onClicked: root.sales.claimSale(saleRow.key)
                            }
                        }
                        SquareNoticeLine {
                            width: parent.width
                            text: saleRow.notice
                        }
                    }
                }
                SecondaryButton {
                    visible: root.sales.salesHasMore
                    text: "More sales"
                    small: true
                    enabled: !root.sales.loading
                    onClicked: root.sales.loadMoreNamed("sales")
                }
                Item {
                    width: 1
                    height: 8
                    visible: root.sales.claimReviewShown
                }
                SectionLabel {
                    visible: root.sales.claimReviewShown
                    label: "In review"
                }
                SquareReviewList {
                    width: parent.width
                    visible: root.sales.claimReviewShown
                    model: root.sales
                    rows: root.sales.claimItemRows
                    claiming: true
                }
                SecondaryButton {
                    visible: root.sales.claimReviewShown && root.sales.reviewHasMore
                    text: "More review items"
                    small: true
                    enabled: !root.sales.loading
                    onClicked: root.sales.loadMoreNamed("review")
                }
            }
        }
    }
}
