import QtQuick
import Tarnel

// One quote line of the Replace sheet's take-out list: a checkbox, the line's label, its quantity
// and its total; a click anywhere on the row ticks or unticks it.
Item {
    id: root

    // {id, label, quantity, total, name, ticked}
    property var line: ({})

    signal toggled(bool on)

    implicitHeight: Math.max(box.implicitHeight, label.implicitHeight)

    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.toggled(!root.line.ticked)
    }
    HelpTip {
        text: root.line.name || ""
        visible: hover.containsMouse && text !== ""
    }

    ThemedCheckbox {
        id: box
        width: box.indicator.width
        anchors.verticalCenter: parent.verticalCenter
        checked: !!root.line.ticked
        Accessible.name: root.line.label || ""
        onToggled: root.toggled(checked)
    }
    Row {
        anchors.left: box.right
        anchors.leftMargin: 8
        anchors.right: total.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        ThemeText {
            id: label
            size: 12
            weight: "medium"
            design: "monospaced"
            text: root.line.label || ""
        }
        ThemeText {
            anchors.baseline: label.baseline
            size: 11
            color: Theme.colors.secondaryText
            text: root.line.quantity || ""
        }
    }
    ThemeText {
        id: total
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        size: 11
        color: Theme.colors.secondaryText
        text: root.line.total || ""
    }
}
