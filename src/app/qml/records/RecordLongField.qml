import QtQuick
import Tarnel

// A label above a multi-line field of the record form that grows from two lines to `mostLines`
// (six unless told) and then scrolls.
Column {
    id: root

    property string label
    property string text
    property bool locked
    property int mostLines: 6
    // The field's box, which the sheet keeps in sight.
    readonly property Item box: frame

    signal edited(string text)

    spacing: 4

    ThemeText {
        size: 11.5
        weight: "medium"
        color: Theme.colors.secondaryText
        text: root.label
    }
    TextBox {
        id: frame
        width: root.width
        leastHeight: linesTall(2)
        mostHeight: linesTall(root.mostLines)

        ThemedEditor {
            id: editor
            objectName: "field_" + root.label
            enabled: !root.locked
            text: root.text
            textFormat: TextEdit.PlainText
            Accessible.name: root.label
            // The model already holds a text it gives back; writing it again would move the cursor.
            onTextChanged: if (text !== root.text) root.edited(text)
        }
    }
}
