import QtQuick
import Tarnel

// The lines of the drafter's answer as they stream in. The card is not faded: faded, its texts fell
// under a readable contrast; its heading and note say that nothing is checked yet.
Card {
    id: root

    required property var lines

    implicitHeight: body.implicitHeight + 28
    Accessible.role: Accessible.Grouping
    Accessible.name: "Lines being drafted, not checked yet"

    Column {
        id: body
        x: 14
        y: 14
        width: root.width - 28
        spacing: 8

        Item {
            width: parent.width
            implicitHeight: heading.implicitHeight
            ThemeText {
                id: heading
                text: "Drafting\u2026"
                size: 13
                weight: "semibold"
            }
            ThemeText {
                anchors.right: parent.right
                anchors.baseline: heading.baseline
                text: "Not checked yet \u00B7 nothing changes until you apply"
                size: 11
                color: Theme.colors.secondaryText
            }
        }

        Repeater {
            model: root.lines
            delegate: Item {
                id: line
                objectName: "streamedLine"
                required property var modelData
                width: body.width // qmllint disable unqualified
                implicitHeight: texts.implicitHeight + 6
                ThemeText {
                    x: 4
                    y: 3
                    width: 14
                    horizontalAlignment: Text.AlignHCenter
                    text: line.modelData.removes ? "\u2212" : "\u00B7"
                    size: 13
                    weight: "bold"
                    design: "rounded"
                    color: line.modelData.removes ? Theme.colors.danger : Theme.colors.secondaryText
                    Accessible.ignored: true
                }
                Column {
                    id: texts
                    x: 26
                    y: 3
                    width: parent.width - 30
                    spacing: 2
                    Item {
                        width: parent.width
                        implicitHeight: Math.max(sku.implicitHeight, assumed.implicitHeight)
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            ThemeText {
                                id: sku
                                anchors.verticalCenter: parent.verticalCenter
                                text: line.modelData.sku
                                size: 12
                                weight: "semibold"
                                design: "monospaced"
                            }
                            ThemeText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: line.modelData.count
                                size: 12
                            }
                            DescribeChip {
                                id: assumed
                                anchors.verticalCenter: parent.verticalCenter
                                visible: line.modelData.assumed
                                text: "Assumed"
                                tint: Theme.colors.warning
                            }
                        }
                        ThemeText {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: line.modelData.area !== ""
                            text: line.modelData.area
                            size: 11
                            color: Theme.colors.secondaryText
                        }
                    }
                    ThemeText {
                        id: name
                        width: parent.width
                        visible: line.modelData.name !== ""
                        text: line.modelData.name
                        size: 11
                        color: Theme.colors.secondaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        HoverHandler { id: nameHover }
                        HelpTip { text: line.modelData.name; visible: nameHover.hovered && name.truncated }
                    }
                }
            }
        }
    }
}
