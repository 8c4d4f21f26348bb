import QtQuick
import Tarnel

// One contact line of a customer: its symbol, the label over the value ("Not provided" when
// empty), and a copy button for a value that is there.
Item {
    id: root

    property string label
    property string value
    property string symbol

    signal copy(string value, string label)

    implicitHeight: Math.max(texts.implicitHeight, copyButton.visible ? copyButton.implicitHeight : 0)

    SymbolIcon {
        id: icon
        width: 17
        name: root.symbol
        size: 14
        color: Theme.colors.accent
    }
    Column {
        id: texts
        x: 27
        width: parent.width - 27 - (copyButton.visible ? copyButton.width + 4 : 0)
        spacing: 3
        ThemeText {
            text: root.label
            size: 11
            color: Theme.colors.secondaryText
        }
        ThemeText {
            objectName: "value"
            width: parent.width
            text: root.value !== "" ? root.value : "Not provided"
            size: 12.5
            color: root.value !== "" ? Theme.colors.text : Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }
    IconButton {
        id: copyButton
        anchors.right: parent.right
        visible: root.value !== ""
        symbol: "doc.on.doc"
        symbolSize: 12
        help: "Copy " + root.label.toLowerCase()
        Accessible.name: "Copy " + root.label.toLowerCase()
        onClicked: root.copy(root.value, root.label)
    }
}
