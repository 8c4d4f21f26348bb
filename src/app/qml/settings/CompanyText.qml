import QtQuick
import Tarnel

// A labelled company detail of several lines: the editor shows at least its fewest lines and grows
// with its text, so nothing typed is ever hidden.
Row {
    id: root

    property string label
    property string text
    property int fewestLines: 2
    property real labelWidth: 118
    readonly property alias field: editor

    signal edited(string text)

    spacing: 8

    ThemeText {
        y: editor.topPadding
        width: root.labelWidth
        text: root.label
        size: 12
        wrapMode: Text.Wrap
    }
    TextBox {
        width: root.width - root.labelWidth - root.spacing
        leastHeight: linesTall(root.fewestLines)

        ThemedEditor {
            id: editor
            objectName: "input"
            padding: 6
            text: root.text
            Accessible.name: root.label
            // Only the user's typing is an edit; the model's own text coming back is not.
            onTextChanged: if (activeFocus && text !== root.text) root.edited(text)
        }
    }
}
