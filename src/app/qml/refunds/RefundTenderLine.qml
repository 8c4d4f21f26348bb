import QtQuick
import Tarnel

// One payment of a refund: its title and status, the hand-back controls the model offers, what was
// repaid another way and its alerts.
Column {
    id: root

    required property RefundSectionView view
    property refundTenderRow row

    spacing: 2

    Item {
        width: parent.width
        implicitHeight: Math.max(heading.implicitHeight, controls.implicitHeight)
        Row {
            id: heading
            spacing: 8
            width: parent.width - (controls.visible ? controls.width + 8 : 0)
            anchors.verticalCenter: parent.verticalCenter
            ThemeText {
                id: tenderTitle
                objectName: "refundTenderTitle"
                text: root.row.title
                size: 11
            }
            ThemeText {
                objectName: "refundTenderStatus"
                width: parent.width - tenderTitle.width - 8
                text: root.row.status
                size: 11
                color: root.row.statusWarns ? Theme.colors.warning : Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
        Flow {
            id: controls
            objectName: "refundTenderControls"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitControlsWidth, parent.width * 0.6)
            readonly property real implicitControlsWidth: confirmButton.implicitWidth + (beginButton.visible ? beginButton.implicitWidth + 6 : 0)
                + (needsUpdate.visible ? needsUpdate.implicitWidth + 6 : 0) + (abandonButton.visible ? abandonButton.implicitWidth + 6 : 0)
            spacing: 6
            visible: root.row.offersControls
            PrimaryButton {
                id: confirmButton
                objectName: "refundConfirmButton"
                text: root.row.confirmTitle
                small: true
                enabled: root.row.enabled
                onClicked: root.view.confirm(root.row.paymentID)
            }
            SecondaryButton {
                id: beginButton
                objectName: "refundBeginButton"
                visible: root.row.offersBegin
                text: "Not yet: I'm handing it back now"
                small: true
                enabled: root.row.enabled
                onClicked: root.view.beginHandBack(root.row.paymentID)
            }
            ThemeText {
                id: needsUpdate
                visible: text !== ""
                text: root.row.needsUpdate
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            SecondaryButton {
                id: abandonButton
                objectName: "refundAbandonButton"
                visible: root.row.offersAbandon
                text: "Cash wasn't handed back…"
                small: true
                enabled: root.row.enabled
                onClicked: root.view.askAbandon(root.row.paymentID)
            }
        }
    }
    ThemeText {
        width: parent.width
        visible: text !== ""
        text: root.row.repaid
        size: 11
        color: Theme.colors.secondaryText
    }
    Repeater {
        model: root.row.alerts
        delegate: TextEdit {
            required property string modelData
            width: parent ? parent.width : 0
            text: modelData
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            color: Theme.colors.warning
            font: (Theme.revision, Theme.fontOf(11, "", ""))
        }
    }
}
