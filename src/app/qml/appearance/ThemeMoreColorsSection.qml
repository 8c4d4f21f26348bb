pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tarnel

// The "More colors" box's content: the twelve extra colours of the look being edited.
Column {
    id: root

    required property ThemeEditorModel editor

    width: parent ? parent.width : implicitWidth
    spacing: 10

    RowLayout {
        width: parent.width
        spacing: 12
        LookPicker { editor: root.editor }
        ThemeText {
            Layout.fillWidth: true
            textStyle: "caption"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Each one is Automatic, worked out from the colors above, until you set it. Set colors can be translucent."
        }
    }
    Column {
        width: parent.width
        spacing: 6
        Repeater {
            // The rows stay while the draft changes, so a field keeps the keys.
            model: 12
            ExtraColorRow {
                required property int index
                editor: root.editor
                row: root.editor.extraRows[index]
            }
        }
    }
}
