import QtQuick
import Tarnel

// One refund or exchange of the invoice: the header, its lines, its payments, the steps done, what
// Books is missing or what to record by hand, the review note and the Check now row.
Column {
    id: root

    required property RefundSectionView view

    spacing: 8

    component Note: ThemeText {
        width: parent ? parent.width : 0
        visible: text !== ""
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    component Warning: TextEdit {
        width: parent ? parent.width : 0
        visible: text !== ""
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        color: Theme.colors.warning
        font: (Theme.revision, Theme.fontOf(11, "", ""))
    }

    Item {
        objectName: "refundCardHeader"
        width: parent.width
        implicitHeight: Math.max(heading.implicitHeight, startedBy.implicitHeight)
        // The state goes below the title when both do not fit (a long state at a large text size).
        Flow {
            id: heading
            spacing: 8
            width: parent.width - (startedBy.visible ? startedBy.implicitWidth + 8 : 0)
            Text {
                id: title
                objectName: "refundCardTitle"
                text: root.view.cardTitle
                textFormat: Text.PlainText
                color: Theme.colors.text
                font: (Theme.revision, Theme.fontOf(13, "semibold", "monospaced"))
            }
            Item {
                width: badge.implicitWidth
                height: Math.max(badge.implicitHeight, title.implicitHeight)
                CheckoutBadge {
                    id: badge
                    objectName: "refundBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    title: root.view.badgeTitle
                    tone: root.view.badgeTone
                }
            }
        }
        ThemeText {
            id: startedBy
            objectName: "refundStartedBy"
            anchors.right: parent.right
            visible: text !== ""
            text: root.view.startedBy
            size: 11
            color: Theme.colors.secondaryText
        }
    }

    Repeater {
        model: root.view.lines
        delegate: Note {
            required property string modelData
            text: modelData
        }
    }

    Repeater {
        objectName: "refundTenderRows"
        model: root.view.tenderCount
        delegate: RefundTenderLine {
            required property int index
            width: parent ? parent.width : 0
            row: root.view.tenders[index]  // qmllint disable unqualified
            view: root.view  // qmllint disable unqualified
        }
    }

    Column {
        objectName: "refundProgress"
        width: parent.width
        spacing: 4
        visible: root.view.progressTitles.length > 0
        Accessible.role: Accessible.List
        Accessible.name: "Progress"
        Repeater {
            model: root.view.progressTitles
            delegate: Row {
                id: step
                required property string modelData
                required property int index
                readonly property bool done: root.view.progressDone[index] === true  // qmllint disable unqualified
                spacing: 6
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: step.done ? "checkmark.circle.fill" : "circle"
                    size: 12
                    color: step.done ? Theme.colors.success : Theme.colors.secondaryText
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: step.modelData
                    size: 11
                    color: step.done ? Theme.colors.success : Theme.colors.secondaryText
                }
            }
        }
    }

    Warning { objectName: "refundBooksAlert"; text: root.view.booksAlert }
    Warning { objectName: "refundPausedNote"; text: root.view.pausedNote }
    Note { objectName: "refundCollect"; text: root.view.collectText }
    Note { objectName: "refundWaiting"; text: root.view.waitingText }

    Column {
        objectName: "refundManualBooks"
        width: parent.width
        spacing: 2
        visible: root.view.manualBooks.length > 0
        Accessible.role: Accessible.List
        Accessible.name: "To record in Books by hand"
        Warning { text: root.view.manualBooksTitle }
        Repeater {
            model: root.view.manualBooks
            delegate: TextEdit {
                required property string modelData
                width: parent ? parent.width : 0
                text: modelData
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                color: Theme.colors.text
                font: (Theme.revision, Theme.fontOf(11, "", ""))
            }
        }
    }
    Warning { objectName: "refundProblem"; text: root.view.problemText }
    Note { objectName: "refundReviewNote"; text: root.view.reviewNote }
    RefundReviewClose {
        objectName: "refundReviewCloseForm"
        width: parent.width
        visible: root.view.showsReviewClose
        refunds: root.view.refunds
        refundID: root.view.refundID
    }
    Note { objectName: "refundDemoNote"; text: root.view.demoNote }

    Row {
        objectName: "refundCheckRow"
        spacing: 8
        visible: root.view.showsCheck
        PrimaryButton {
            objectName: "refundCheckButton"
            text: root.view.checkTitle
            symbol: "arrow.clockwise"
            small: true
            enabled: !root.view.busy
            onClicked: root.view.check()
        }
        Spinner {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.view.busy
            size: 11
        }
    }
}
