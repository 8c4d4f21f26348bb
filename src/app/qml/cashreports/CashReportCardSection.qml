import QtQuick
import Tarnel

// The Form 8300 strip on a checkout card: the warning before a cash payment, the report's banner
// with "Fill in", "Report cash…", the spinner and the last failure with "Try again". Everything is
// the shared cash report model's; the strip reads the checkout's cash once on show and again only
// when its id, payment or state changes.
Column {
    id: root

    required property CheckoutSectionView section
    required property CashReportModel reports

    spacing: 8
    visible: card.shown

    CashReportCardView {
        id: card
        reports: root.reports
        section: root.section
        // Never per redraw: only a new key asks the model, which asks the server at most once.
        onWatchKeyChanged: Qt.callLater(card.observe)  // qmllint disable type
    }
    // Qt.callLater is a method; this qmllint takes it for a property.
    Component.onCompleted: Qt.callLater(card.observe)  // qmllint disable type

    Row {
        id: warningLine
        objectName: "cashReportWarning"
        width: parent.width
        visible: card.warning !== ""
        spacing: 6
        SymbolIcon {
            name: "exclamationmark.triangle"
            size: 13
            color: Theme.colors.warning
        }
        ThemeText {
            width: parent.width - 19
            text: card.warning
            size: 12
            weight: "medium"
            color: Theme.colors.warning
            wrapMode: Text.Wrap
        }
    }

    Card {
        id: banner
        objectName: "cashReportBanner"
        width: parent.width
        visible: card.bannerTitle !== ""
        radius: 10
        tint: card.needsIntake ? Theme.colors.warning : "transparent"
        implicitHeight: bannerColumn.implicitHeight
        Column {
            id: bannerColumn
            x: 10
            width: parent.width - 20
            topPadding: 10
            bottomPadding: 10
            spacing: 6
            Row {
                spacing: 6
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: card.needsIntake ? "doc.text" : "checkmark.circle"
                    size: 13
                    color: card.needsIntake ? Theme.colors.warning : Theme.colors.secondaryText
                }
                ThemeText {
                    objectName: "cashReportBannerTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.bannerTitle
                    size: 12.5
                    weight: "semibold"
                    color: card.needsIntake ? Theme.colors.warning : Theme.colors.secondaryText
                }
            }
            ThemeText {
                objectName: "cashReportSuspicious"
                width: parent.width
                visible: card.suspicious
                text: "Don't tell the customer about this report."
                size: 12
                weight: "bold"
                color: (Theme.colorRevision, Theme.legible(Theme.colors.danger))
                wrapMode: Text.Wrap
            }
            ThemeText {
                objectName: "cashReportBannerDetail"
                width: parent.width
                visible: text !== ""
                text: card.bannerDetail
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            PrimaryButton {
                id: fillIn
                objectName: "cashReportFillIn"
                visible: card.showsFillIn
                enabled: card.fillInEnabled
                text: "Fill in"
                symbol: "pencil"
                small: true
                onClicked: card.fillIn()
                HelpTip {
                    visible: fillIn.hovered
                    text: "Enter the payer's details for Form 8300"
                }
            }
        }
    }

    RecordAddButton {
        id: reportCash
        objectName: "cashReportReportCash"
        visible: card.showsReportCash
        text: "Report cash\u2026"
        symbol: "doc.text"
        help: "Start a Form 8300 for this checkout by hand, at any amount, or for a suspicious transaction"
        onClicked: card.reportCash()
    }

    Spinner {
        id: spinner
        objectName: "cashReportBusy"
        visible: card.busy
        size: 11
    }

    Row {
        id: noticeRow
        objectName: "cashReportNotice"
        width: parent.width
        visible: card.notice !== ""
        spacing: 8
        ThemeText {
            width: Math.min(implicitWidth, parent.width - again.width - 8)
            text: card.notice
            size: 11
            color: Theme.colors.warning
            wrapMode: Text.Wrap
        }
        RecordAddButton {
            id: again
            objectName: "cashReportTryAgain"
            text: "Try again"
            symbol: "arrow.clockwise"
            onClicked: card.tryAgain()
        }
    }
}
