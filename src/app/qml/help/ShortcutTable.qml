pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// A shortcut table as a card: section headings, then rows of a key hint and what it does, a rule
// between two rows of one section.
Card {
    id: root

    property var shortcuts: []

    radius: 10
    implicitHeight: rows.implicitHeight

    Column {
        id: rows
        width: root.width

        Repeater {
            model: root.shortcuts.length
            delegate: Item {
                id: entry
                required property int index
                readonly property helpShortcutRow row: root.shortcuts[index]
                readonly property bool ruled: index > 0 && !row.isSection && !root.shortcuts[index - 1].isSection
                width: rows.width
                implicitHeight: row.isSection ? sectionLabel.implicitHeight + (index === 0 ? 10 : 16) + 6
                                              : Math.max(hint.implicitHeight, actionText.implicitHeight) + 14

                Rectangle {
                    visible: entry.ruled
                    x: 12
                    width: parent.width - 24
                    height: 1
                    color: (Theme.colorRevision, Theme.primary(0.08))
                }
                SectionLabel {
                    id: sectionLabel
                    visible: entry.row.isSection
                    x: 12
                    y: entry.index === 0 ? 10 : 16
                    width: parent.width - 24
                    label: entry.row.action
                    color: Theme.colors.secondaryText
                }
                Row {
                    visible: !entry.row.isSection
                    x: 12
                    width: parent.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Item {
                        width: Math.max(70, hint.implicitWidth)
                        height: hint.implicitHeight
                        anchors.verticalCenter: parent.verticalCenter
                        KeyHint {
                            id: hint
                            keys: entry.row.keys
                        }
                    }
                    ThemeText {
                        id: actionText
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - Math.max(70, hint.implicitWidth) - 12
                        text: entry.row.action
                        size: 12.5
                        wrapMode: Text.Wrap
                    }
                }
                Accessible.role: entry.row.isSection ? Accessible.Heading : Accessible.StaticText
                Accessible.name: entry.row.isSection ? entry.row.action : entry.row.keys + " " + entry.row.action
            }
        }
    }
}
