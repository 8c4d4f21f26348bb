import QtQuick
import Tarnel

// A switch for one of the draft's on-or-off fields, by the field's name.
ThemedSwitch {
    id: root

    required property ThemeEditorModel editor
    required property string field

    objectName: "switch_" + field
    text: editor.switchField(field).title
    onToggled: root.editor.setSwitch(root.field, checked)
    Binding on checked { value: root.editor.values[root.field] === true }
}
