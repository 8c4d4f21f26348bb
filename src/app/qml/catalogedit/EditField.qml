import QtQuick
import Tarnel

// A labelled field of an edit sheet, one line or, when `multiline`, two to six lines; every keystroke
// reaches the editor through `edited`.
Item {
    id: root

    property string label
    property string text
    property string prompt
    property bool multiline: false
    property bool locked
    // The one-line text field, for a sheet that opens with the keys in it.
    readonly property Item field: lineField.field

    signal edited(string text)

    implicitHeight: root.multiline ? longField.implicitHeight : lineField.implicitHeight

    RecordLabeledField {
        id: lineField
        visible: !root.multiline
        width: root.width
        label: root.label
        text: root.text
        prompt: root.prompt
        locked: root.locked
        onEdited: text => root.edited(text)
    }
    RecordLongField {
        id: longField
        visible: root.multiline
        width: root.width
        label: root.label
        text: root.text
        locked: root.locked
        onEdited: text => root.edited(text)
    }
}
