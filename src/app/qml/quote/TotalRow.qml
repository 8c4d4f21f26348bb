import QtQuick
import Tarnel

// One ordinary row of the totals card: the label leading, the amount trailing.
Item {
    id: root

    property string label
    property string value

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)

    ThemeText {
        id: labelText
        objectName: "totalLabel"
        anchors.left: parent.left
        anchors.right: valueText.left
        anchors.rightMargin: 10
        text: root.label
        size: 12
        color: Theme.colors.secondaryText
        elide: Text.ElideRight
    }
    ThemeText {
        id: valueText
        objectName: "totalValue"
        anchors.right: parent.right
        text: root.value
        size: 12
        color: Theme.colors.secondaryText
    }
}
