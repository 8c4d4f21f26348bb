pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// A miniature window in one theme's own colours: a title bar, a sidebar of three rows and a content
// pane with text lines and a button, shaped by the theme's corners and its header, selection and
// button looks. `card` is the gallery's card of the theme, colours and corners worked out already.
Item {
    id: root

    required property var card

    implicitHeight: 104
    Accessible.ignored: true

    component Pill: Rectangle {
        height: 4
        radius: height / 2
    }

    readonly property real outer: root.card.outerRadius

    // Only the outer corners are round: each part is a rounded rectangle whose inner corners lie
    // under a square patch of its own colour or under the next part.
    component Patched: Rectangle {
        property bool roundLeft: true
        radius: root.outer
        Rectangle {
            width: parent.width
            height: Math.max(0, parent.height - root.outer)
            color: parent.color
        }
        Rectangle {
            x: parent.roundLeft ? root.outer : 0
            width: Math.max(0, parent.width - root.outer)
            height: parent.height
            color: parent.color
        }
    }

    Item {
        id: body
        anchors.fill: parent

        Item {
            id: bar
            width: parent.width
            height: 20
            Rectangle {
                width: parent.width
                height: parent.height + root.outer
                radius: root.outer
                color: root.card.background
            }
            Rectangle {
                width: parent.width
                height: parent.height + root.outer
                radius: root.outer
                visible: root.card.header === "tint"
                color: Theme.alpha(root.card.accent, 0.1)
            }
            Rectangle {
                width: parent.width
                height: parent.height + root.outer
                radius: root.outer
                visible: root.card.header === "gradient"
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.alpha(root.card.accent, 0.3) }
                    GradientStop { position: 1; color: Theme.alpha(root.card.accent, 0.04) }
                }
            }
            Row {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5
                Rectangle { width: 7; height: 7; radius: 3.5; color: root.card.accent; anchors.verticalCenter: parent.verticalCenter }
                Pill { width: 46; color: Theme.alpha(root.card.text, 0.75); anchors.verticalCenter: parent.verticalCenter }
            }
            Rectangle {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 7
                radius: Math.min(root.card.pillRadius, 3.5)
                color: Theme.alpha(root.card.accent, 0.18)
            }
        }

        Patched {
            id: sidebar
            y: bar.height
            width: 74
            height: parent.height - bar.height
            color: root.card.list
            Column {
                x: 5
                y: 5
                width: parent.width - 10
                spacing: 4
                Repeater {
                    model: 3
                    delegate: Item {
                        id: row
                        required property int index
                        readonly property bool selected: index === 0
                        width: sidebar.width - 10
                        height: 14
                        Rectangle {
                            anchors.fill: parent
                            radius: Math.min(root.card.rowRadius, 7)
                            color: !row.selected ? "transparent"
                                                 : Theme.alpha(root.card.accent, root.card.selection === "fill" ? 0.26 : 0.14)
                            border.width: row.selected && root.card.selection === "outline" ? 1 : 0
                            border.color: root.card.accent
                        }
                        Rectangle {
                            visible: row.selected && root.card.selection === "bar"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 2
                            height: 8
                            radius: 1
                            color: root.card.accent
                        }
                        Pill {
                            x: 5
                            anchors.verticalCenter: parent.verticalCenter
                            width: row.index === 1 ? 34 : 44
                            color: row.selected ? root.card.accent : Theme.alpha(root.card.text, 0.7)
                        }
                    }
                }
            }
        }

        Patched {
            roundLeft: false
            x: sidebar.width
            y: bar.height
            width: parent.width - sidebar.width
            height: parent.height - bar.height
            color: root.card.surface
            Column {
                x: 7
                y: 7
                spacing: 5
                Pill { width: 60; color: Theme.alpha(root.card.text, 0.85) }
                Pill { width: 80; color: Theme.alpha(root.card.secondaryText, 0.8) }
                Pill { width: 40; color: root.card.warning }
            }
            Rectangle {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 7
                width: 38
                height: 13
                radius: Math.min(root.card.pillRadius, 6.5)
                color: root.card.buttons === "outline" ? "transparent" : root.card.button
                border.width: root.card.buttons === "outline" ? 1 : 0
                border.color: root.card.accent
                Rectangle {
                    anchors.centerIn: parent
                    width: 22
                    height: 3
                    radius: 1.5
                    color: root.card.buttons === "outline" ? root.card.accent : root.card.buttonText
                }
            }
        }
    }

    ThemeShape {
        id: frame
        anchors.fill: parent
        radius: root.card.outerRadius
        stroke: (Theme.colorRevision, Theme.primary(0.12))
    }
}
