import QtQuick
import Tarnel

// One catalog item going in on the Replace sheet: its label and name, its catalog rate (or
// "No price" in the warning colour), the quantity field and the button that takes it off.
Item {
    id: root

    // {id, label, name, sku, rate, noPrice, quantityText}
    property var pick: ({})

    signal quantityEdited(string text)
    signal removed()

    implicitHeight: Math.max(names.implicitHeight, quantity.implicitHeight, remove.implicitHeight)

    Column {
        id: names
        anchors.left: parent.left
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        ThemeText {
            width: parent.width
            size: 12
            weight: "semibold"
            design: "monospaced"
            elide: Text.ElideRight
            text: root.pick.label || ""
        }
        ThemeText {
            width: parent.width
            visible: (root.pick.name || "") !== ""
            size: 11
            color: Theme.colors.secondaryText
            elide: Text.ElideRight
            maximumLineCount: 1
            text: root.pick.name || ""
        }
    }

    Row {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            size: 11
            color: root.pick.noPrice ? Theme.colors.warning : Theme.colors.secondaryText
            text: root.pick.rate || ""
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            size: 11
            color: Theme.colors.secondaryText
            text: "Qty"
        }
        ThemedField {
            id: quantity
            objectName: "pickQuantity"
            anchors.verticalCenter: parent.verticalCenter
            width: 56
            horizontalAlignment: TextInput.AlignRight
            placeholderText: "Quantity"
            text: root.pick.quantityText || ""
            Accessible.name: "Qty"
            onTextEdited: root.quantityEdited(text)
        }
        IconButton {
            id: remove
            anchors.verticalCenter: parent.verticalCenter
            symbol: "xmark"
            symbolSize: 11
            help: "Take this item off the replacement"
            Accessible.name: "Take " + (root.pick.sku || "") + " off the replacement"
            onClicked: root.removed()
        }
    }
}
