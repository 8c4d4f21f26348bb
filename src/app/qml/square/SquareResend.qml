import QtQuick
import Tarnel

// A held write whose outcome is not settled: its status line, "Try again" while the server did
// nothing with it, and "Clear".
Item {
    id: root

    required property SquareSalesModel model
    required property string key
    required property string busy
    required property bool resendable

    implicitHeight: Math.max(line.implicitHeight, clearButton.implicitHeight)

    ThemeText {
        id: line
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.busy !== "" ? root.busy : "The Planwright never got this: try again, or clear it"
        size: 11.5
        color: (Theme.colorRevision, Theme.primary(0.7))
        wrapMode: Text.Wrap
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        PrimaryButton {
            objectName: "squareTryAgain_" + root.key
            visible: root.resendable
            text: "Try again"
            small: true
            onClicked: root.model.retryKey(root.key)
        }
        SecondaryButton {
            id: clearButton
            objectName: "squareClear_" + root.key
            text: "Clear"
            small: true
            onClicked: root.model.forgetKey(root.key)
        }
    }
}
