import QtQuick
import Tarnel

// "Sales order" in a quote's detail: why sales orders can't be made, or the quote's run view once
// the Planwright has checked it, or the check button with the quote's pipeline status and what the
// check looks at; the quote's last failure below while there is no run view.
Column {
    id: root

    required property SalesOrderModel orders
    // The quote's estimate ID.
    required property string estimateID
    required property bool isDemo

    signal showSettings()

    readonly property int revision: orders.revision
    readonly property bool hasView: (revision, orders.hasView(estimateID))
    readonly property string busy: (revision, orders.busyText(estimateID))
    readonly property string notice: (revision, orders.noticeText(estimateID))
    readonly property string entry: (revision, orders.entrySummary(estimateID))
    readonly property bool unavailable: orders.message !== ""

    spacing: 10

    component Explanation: ThemeText {
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    PaneDivider {
        vertical: false
        width: parent.width
    }
    Item {
        width: parent.width
        implicitHeight: Math.max(heading.implicitHeight, allButton.implicitHeight)
        SectionLabel {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            label: "Sales order"
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Spinner {
                objectName: "salesOrderSpinner"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.busy !== "" && !root.hasView
                size: 11
            }
            QuotePlainButton {
                id: allButton
                objectName: "allSalesOrdersButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.unavailable
                text: "All sales orders\u2026"
                size: 11
                color: Theme.colors.accent
                help: "Your quotes on their way to sales orders"
                onClicked: root.orders.showPipeline()
            }
        }
    }

    // Why sales orders can't be made, alone.
    Row {
        objectName: "salesOrderMessageRow"
        width: parent.width
        spacing: 8
        visible: root.unavailable
        Explanation {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (settingsButton.visible ? settingsButton.width + 8 : 0)
            text: root.orders.message
        }
        SecondaryButton {
            id: settingsButton
            objectName: "salesOrderSettingsButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: !root.isDemo && !root.orders.isPreview
            text: "Settings"
            small: true
            onClicked: root.showSettings()
        }
    }

    Loader {
        objectName: "salesOrderRunSlot"
        width: parent.width
        active: !root.unavailable && root.hasView
        visible: active
        sourceComponent: SalesOrderRunView {
            orders: root.orders // qmllint disable unqualified
            estimateID: root.estimateID // qmllint disable unqualified
        }
    }

    Column {
        objectName: "salesOrderStart"
        width: parent.width
        spacing: 10
        visible: !root.unavailable && !root.hasView
        Explanation {
            objectName: "salesOrderEntry"
            width: parent.width
            visible: text !== ""
            text: root.entry
        }
        SecondaryButton {
            id: checkButton
            objectName: "checkSalesOrderButton"
            text: root.busy !== "" ? root.busy : "Check for a sales order"
            symbol: "checklist"
            small: true
            enabled: root.busy === ""
            onClicked: root.orders.check(root.estimateID)
            HelpTip {
                visible: checkButton.hovered
                text: "Check this paid quote against Zoho Books before it becomes a sales order"
            }
        }
        Explanation {
            width: parent.width
            text: "The Planwright checks the retainer, the customer's details, delivery, tax and the order itself. You fix anything it finds right here, then submit."
        }
    }

    SquareNoticeLine {
        objectName: "salesOrderNotice"
        width: parent.width
        visible: !root.hasView && text !== ""
        text: root.notice
        font: (Theme.revision, Theme.fontOf(11, "", ""))
    }
}
