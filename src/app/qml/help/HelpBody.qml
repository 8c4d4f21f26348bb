pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// A topic body: each block of its markup in its own style, tinted with the owner's accent. Blocks
// stand 16 points apart; a heading takes 6 more above and 6 less below.
Column {
    id: root

    // The topic's blocks, as `HelpModel` publishes them.
    property var blocks: []
    property color accent: Theme.colors.accent

    spacing: 16

    Repeater {
        model: root.blocks.length
        delegate: Item {
            id: blockItem
            required property int index
            readonly property helpBlockRow block: root.blocks[index]
            readonly property string kind: block.kind
            readonly property var texts: block.texts
            readonly property string first: texts.length > 0 ? texts[0] : ""
            width: root.width
            implicitHeight: kind === "heading" ? headingText.implicitHeight
                          : kind === "tip" ? tipRow.implicitHeight + 20
                          : kind === "steps" ? steps.implicitHeight
                          : kind === "bullets" ? bullets.implicitHeight : paragraphText.implicitHeight

            ThemeText {
                id: headingText
                visible: blockItem.kind === "heading"
                y: 6
                width: parent.width
                text: visible ? blockItem.first : ""
                size: 14
                weight: "semibold"
                headingColor: true
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            HelpProse {
                id: paragraphText
                visible: blockItem.kind === "paragraph"
                words: visible ? blockItem.first : ""
            }

            Item {
                visible: blockItem.kind === "tip"
                anchors.fill: parent
                Rectangle {
                    anchors.fill: parent
                    radius: (Theme.cornerRevision, Theme.radius(10))
                    color: Theme.alpha(root.accent, 0.09)
                    border.width: 1
                    border.color: Theme.alpha(root.accent, 0.22)
                }
                Row {
                    id: tipRow
                    x: 12
                    y: 10
                    width: parent.width - 24
                    spacing: 9
                    SymbolIcon {
                        y: 2
                        name: "lightbulb"
                        size: 14
                        color: root.accent
                    }
                    HelpProse {
                        width: tipRow.width - 23
                        lead: "Tip "
                        words: parent.visible ? blockItem.first : ""
                    }
                }
            }

            Column {
                id: steps
                visible: blockItem.kind === "steps"
                width: parent.width
                spacing: 8
                Repeater {
                    model: steps.visible ? blockItem.texts.length : 0
                    delegate: Row {
                        id: step
                        required property int index
                        width: steps.width
                        spacing: 10
                        Item {
                            width: 20
                            height: 20
                            Rectangle {
                                anchors.fill: parent
                                radius: 10
                                color: Theme.alpha(root.accent, 0.14)
                            }
                            ThemeText {
                                anchors.centerIn: parent
                                text: String(step.index + 1)
                                size: 11
                                weight: "bold"
                                color: root.accent
                                Accessible.ignored: true
                            }
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "Step " + (step.index + 1)
                        }
                        HelpProse {
                            width: step.width - 30
                            words: blockItem.texts[step.index]
                        }
                    }
                }
            }

            Column {
                id: bullets
                visible: blockItem.kind === "bullets"
                width: parent.width
                spacing: 7
                Repeater {
                    model: bullets.visible ? blockItem.texts.length : 0
                    delegate: Row {
                        id: bullet
                        required property int index
                        width: bullets.width
                        spacing: 9
                        Item {
                            width: 10
                            height: 18
                            Rectangle {
                                x: 5
                                y: 8
                                width: 5
                                height: 5
                                radius: 2.5
                                color: root.accent
                            }
                            Accessible.ignored: true
                        }
                        HelpProse {
                            width: bullet.width - 19
                            words: blockItem.texts[bullet.index]
                        }
                    }
                }
            }
        }
    }
}
