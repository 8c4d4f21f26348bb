import QtQuick
import Tarnel

// The quote's checkout: the amount to collect with its state, the retainer applied, a slot for the
// cash report strip, the trust warning, the steps on Square Register, the recording progress, the
// payment, the server's notes and the Check payment and Cancel checkout… controls.
Column {
    id: root

    required property CheckoutSectionView view
    // The large-cash reports the strip under the amount reads; none leaves the strip empty.
    property CashReportModel reports: null
    // The control that asks to cancel the checkout: its question gives the keys back here.
    readonly property Item cancelControl: cancelCheckout

    spacing: 10

    Item {
        objectName: "checkoutCardHeader"
        width: parent.width
        implicitHeight: Math.max(heading.implicitHeight, startedBy.implicitHeight)
        // The state goes below the amount when both do not fit (a long state at a large text size).
        Flow {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            width: parent.width - (startedBy.visible ? startedBy.implicitWidth + 8 : 0)
            Text {
                id: charge
                objectName: "checkoutCharge"
                text: root.view.chargeText
                textFormat: Text.PlainText
                color: Theme.colors.text
                font: (Theme.revision, Theme.fontOf(18, "semibold", "monospaced"))
            }
            Item {
                width: badge.implicitWidth
                height: Math.max(badge.implicitHeight, charge.implicitHeight)
                CheckoutBadge {
                    id: badge
                    objectName: "checkoutBadge"
                    anchors.verticalCenter: parent.verticalCenter
                    title: root.view.badgeTitle
                    tone: root.view.badgeTone
                }
            }
        }
        ThemeText {
            id: startedBy
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: root.view.startedBy
            size: 11
            color: Theme.colors.secondaryText
        }
    }
    ThemeText {
        objectName: "checkoutDifference"
        width: parent.width
        visible: text !== ""
        text: root.view.differenceLine
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    ThemeText {
        objectName: "checkoutRetainer"
        width: parent.width
        visible: text !== ""
        text: root.view.retainerLine
        size: 11
        color: Theme.colors.secondaryText
    }
    CashReportCardSection {
        objectName: "cashReportSlot"
        width: parent.width
        section: root.view
        reports: root.reports
    }
    ThemeText {
        objectName: "checkoutTrustWarning"
        width: parent.width
        visible: text !== ""
        text: root.view.trustWarning
        size: 11
        color: Theme.colors.warning
        wrapMode: Text.Wrap
    }
    Card {
        objectName: "checkoutRegisterSteps"
        width: parent.width
        visible: root.view.showsSteps
        radius: 10
        implicitHeight: steps.implicitHeight
        Column {
            id: steps
            x: 12
            width: parent.width - 24
            topPadding: 12
            bottomPadding: 12
            spacing: 6
            ThemeText {
                text: root.view.stepsTitle
                size: 12
                weight: "semibold"
            }
            TextEdit {
                objectName: "checkoutRegisterInvoice"
                visible: text !== ""
                text: root.view.registerInvoice
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                color: Theme.colors.text
                font: (Theme.revision, Theme.fontOf(15, "semibold", "monospaced"))
            }
            Repeater {
                model: root.view.steps
                delegate: ThemeText {
                    required property string modelData
                    width: steps.width  // qmllint disable unqualified
                    text: modelData
                    size: 12
                    wrapMode: Text.Wrap
                }
            }
            ThemeText {
                width: parent.width
                visible: text !== ""
                text: root.view.stepsHint
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }
    Column {
        objectName: "checkoutProgress"
        width: parent.width
        spacing: 4
        Repeater {
            model: root.view.progressTitles
            delegate: Row {
                id: line
                required property string modelData
                required property int index
                readonly property bool done: root.view.progressDone[index] === true  // qmllint disable unqualified
                spacing: 6
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: line.done ? "checkmark.circle.fill" : "circle"
                    size: 13
                    color: line.done ? Theme.colors.success : Theme.colors.secondaryText
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: line.modelData
                    size: 12
                    color: line.done ? Theme.colors.success : Theme.colors.secondaryText
                }
            }
        }
    }
    TextEdit {
        objectName: "checkoutPayment"
        width: parent.width
        visible: text !== ""
        text: root.view.paymentLine
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        color: Theme.colors.secondaryText
        font: (Theme.revision, Theme.fontOf(11, "", ""))
    }
    ThemeText {
        width: parent.width
        visible: text !== ""
        text: root.view.waitingText
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    TextEdit {
        objectName: "checkoutProblem"
        width: parent.width
        visible: text !== ""
        text: root.view.problemText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        color: Theme.colors.warning
        font: (Theme.revision, Theme.fontOf(11, "", ""))
    }
    ThemeText {
        width: parent.width
        visible: text !== ""
        text: root.view.reviewLine
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    Row {
        objectName: "checkoutControls"
        spacing: 8
        visible: root.view.showsCheck || root.view.showsCancel || root.view.actionBusy
        PrimaryButton {
            objectName: "checkPaymentButton"
            visible: root.view.showsCheck
            text: root.view.checkTitle
            symbol: "arrow.clockwise"
            small: true
            enabled: !root.view.actionBusy
            onClicked: root.view.check()
        }
        SecondaryButton {
            id: cancelCheckout
            objectName: "cancelCheckoutButton"
            visible: root.view.showsCancel
            text: "Cancel checkout…"
            small: true
            enabled: !root.view.actionBusy
            onClicked: root.view.askCancel()
        }
        Spinner {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.view.actionBusy
            size: 12
        }
    }
}
