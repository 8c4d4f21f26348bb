import QtQuick
import Tarnel

// One payment received in an invoice's payments: its number and details, what it received and
// what is still unused of it.
Card {
    id: root

    property var payment: ({})
    // The row's button: "Edit…" or "Apply…", with its help; disabled while an editor is open.
    property string actionText
    property string actionHelp
    property bool actionEnabled: true

    signal action()

    radius: 10
    implicitHeight: Math.max(named.implicitHeight, amounts.implicitHeight) + 24

    Column {
        id: named
        x: 12
        y: 12
        width: root.width - 24 - amounts.width - actionButton.width - 24
        spacing: 4
        Text {
            objectName: "paymentNumber"
            text: root.payment.number || ""
            textFormat: Text.PlainText
            color: Theme.colors.text
            font: (Theme.revision, Theme.fontOf(13, "medium", "monospaced"))
        }
        ThemeText {
            width: parent.width
            text: root.payment.details || ""
            size: 11
            color: Theme.colors.secondaryText
            elide: Text.ElideRight
        }
    }
    SecondaryButton {
        id: actionButton
        objectName: "paymentActionButton"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        small: true
        text: root.actionText
        enabled: root.actionEnabled
        onClicked: root.action()
        HelpTip { text: root.actionHelp; visible: actionButton.hovered }
    }
    Column {
        id: amounts
        anchors.right: actionButton.left
        anchors.rightMargin: 12
        y: 12
        spacing: 4
        ThemeText {
            objectName: "paymentReceived"
            anchors.right: parent.right
            text: root.payment.received || ""
            size: 12
            weight: "medium"
        }
        ThemeText {
            objectName: "paymentUnused"
            anchors.right: parent.right
            visible: text !== ""
            text: root.payment.unused || ""
            size: 11
            color: Theme.colors.secondaryText
        }
    }
}
