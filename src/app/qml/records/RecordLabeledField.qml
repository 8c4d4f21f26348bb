import QtQuick
import Tarnel

// A label above a one-line field of the record form; the label names the field for assistive
// technology too. Typing reaches the model through `edited`.
Column {
    id: root

    property string label
    property string text
    property string prompt
    property string spoken: label
    property bool locked
    // The text field itself, for a sheet that opens with the keys in it.
    readonly property alias field: input

    signal edited(string text)

    spacing: 4

    ThemeText {
        size: 11.5
        weight: "medium"
        color: Theme.colors.secondaryText
        text: root.label
    }
    ThemedField {
        id: input
        objectName: "field_" + root.spoken
        width: root.width
        enabled: !root.locked
        text: root.text
        placeholderText: root.prompt
        Accessible.name: root.spoken
        onTextEdited: root.edited(text)
    }
}
