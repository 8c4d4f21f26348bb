import QtQuick
import Tarnel

// One proposed change of the draft: its include box, its sign, SKU, quantity and price, the item's
// name, the reason, and the "Assumed" and stock chips. Ticking calls back; the new value arrives
// with the next review.
Rectangle {
    id: root

    required property var line
    property bool locked: false

    signal toggle(string sku)

    readonly property color signColor: root.line.mark === "add" ? Theme.colors.success
        : root.line.mark === "remove" ? Theme.colors.danger
        : root.line.mark === "change" ? Theme.colors.accent : Theme.colors.secondaryText

    implicitHeight: row.implicitHeight + 10
    radius: (Theme.cornerRevision, Theme.radius(6))
    color: root.line.fresh ? Theme.alpha(Theme.colors.accent, 0.07) : "transparent"
    opacity: root.line.included ? 1 : 0.5

    Row {
        id: row
        x: 4
        y: 5
        width: root.width - 8
        spacing: 8

        ThemedCheckbox {
            objectName: "includeLine"
            checked: root.line.included
            enabled: !root.locked
            // The review decides the value: a click only asks for the change.
            nextCheckState: function() { return checkState }
            Accessible.name: "Include " + root.line.sku
            onClicked: root.toggle(root.line.sku)
        }
        ThemeText {
            width: 14
            horizontalAlignment: Text.AlignHCenter
            text: root.line.sign
            size: 13
            weight: "bold"
            design: "rounded"
            color: root.signColor
            Accessible.ignored: true
        }
        Column {
            id: texts
            width: row.width - x
            spacing: 2

            Item {
                width: parent.width
                implicitHeight: Math.max(sku.implicitHeight, price.implicitHeight)
                Row {
                    spacing: 8
                    anchors.verticalCenter: parent.verticalCenter
                    ThemeText {
                        id: sku
                        text: root.line.sku
                        size: 12
                        weight: "semibold"
                        design: "monospaced"
                    }
                    ThemeText {
                        text: root.line.quantity
                        size: 12
                    }
                }
                ThemeText {
                    id: price
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.line.price !== ""
                    text: root.line.price
                    size: 12
                }
            }
            ThemeText {
                id: name
                width: parent.width
                text: root.line.name
                size: 11
                color: Theme.colors.secondaryText
                elide: Text.ElideRight
                maximumLineCount: 1
                HoverHandler { id: nameHover }
                HelpTip { text: root.line.name; visible: nameHover.hovered && name.truncated }
            }
            ThemeText {
                width: parent.width
                visible: root.line.reason !== ""
                text: root.line.reason
                size: 11
                color: Theme.colors.faintText
                wrapMode: Text.Wrap
            }
            Row {
                visible: root.line.assumed || root.line.stock !== ""
                spacing: 6
                DescribeChip {
                    visible: root.line.assumed
                    text: "Assumed"
                    tint: Theme.colors.warning
                }
                DescribeChip {
                    visible: root.line.stock !== ""
                    text: root.line.stock
                    tint: Theme.colors.danger
                }
            }
        }
    }
}
