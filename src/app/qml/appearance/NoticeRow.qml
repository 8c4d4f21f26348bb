import QtQuick
import Tarnel

// A row under the appearance window's content, over a divider: a symbol in the accent colour, a
// sentence and one small button.
Column {
    id: root

    property string symbol
    property string text
    property string buttonTitle
    property bool selectable: false

    signal pressed()

    width: parent ? parent.width : 0

    PaneDivider { width: parent.width; vertical: false }
    Item {
        width: parent.width
        height: Math.max(sentence.implicitHeight, button.implicitHeight) + 20
        SymbolIcon {
            id: icon
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: 14
            color: Theme.colors.accent
        }
        TextEdit {
            id: sentence
            objectName: "noticeText"
            anchors.left: icon.right
            anchors.leftMargin: 8
            anchors.right: button.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            readOnly: true
            selectByMouse: root.selectable
            activeFocusOnPress: false
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font: (Theme.revision, Theme.fontOf(12, "", ""))
            color: Theme.colors.text
            selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
            selectedTextColor: Theme.colors.text
        }
        SecondaryButton {
            id: button
            objectName: "noticeButton"
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            small: true
            text: root.buttonTitle
            onClicked: root.pressed()
        }
    }
}
