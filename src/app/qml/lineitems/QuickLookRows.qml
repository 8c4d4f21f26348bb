pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// A labelled list of name and figure rows in the quick look (stock by location, components);
// nothing at all while it has no rows.
Column {
    id: root

    property string label
    // [{id, <nameKey>, figure}]
    property var rows: []
    property string nameKey: "name"

    visible: rows.length > 0
    spacing: 6

    SectionLabel {
        label: root.label
        color: Theme.colors.secondaryText
    }
    Repeater {
        model: root.rows
        delegate: Item {
            id: line
            required property var modelData
            objectName: "quickLookRow-" + line.modelData.id
            width: root.width
            implicitHeight: Math.max(name.implicitHeight, value.implicitHeight)
            ThemeText {
                id: name
                anchors.left: parent.left
                anchors.right: value.left
                anchors.rightMargin: 8
                text: line.modelData[root.nameKey]
                size: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Text {
                id: value
                anchors.right: parent.right
                text: line.modelData.figure
                textFormat: Text.PlainText
                color: Theme.colors.text
                font: (Theme.revision, Theme.fontOf(12, "medium", ""))
            }
        }
    }
}
