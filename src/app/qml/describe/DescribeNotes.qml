import QtQuick
import Tarnel

// A bullet list under an optional title: the draft's assumptions, or its problems in a tint.
Column {
    id: root

    property string title: ""
    property var items: []
    // Transparent for the secondary text colour.
    property color tint: "transparent"

    spacing: 4

    SectionLabel {
        visible: root.title !== ""
        label: root.title
        color: Theme.colors.secondaryText
    }
    Repeater {
        model: root.items
        delegate: ThemeText {
            required property string modelData
            width: root.width // qmllint disable unqualified
            text: "\u2022 " + modelData
            size: 11
            color: root.tint.a > 0 ? root.tint : Theme.colors.secondaryText // qmllint disable unqualified
            wrapMode: Text.Wrap
        }
    }
}
