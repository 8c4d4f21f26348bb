import QtQuick
import Tarnel

// The picker of one of the theme's setting enumerations, by its field: the label and cases come
// from the editor model's table, the selection from the draft, and a choice edits the draft.
Dropdown {
    id: root

    required property ThemeEditorModel editor
    required property string field

    objectName: "choice_" + field
    readonly property themeEditorChoice spec: editor.choice(field)

    title: spec.label
    options: spec.options
    onChosen: value => root.editor.choose(root.field, value)

    // The draft decides even after a choice wrote the selection.
    Binding on selection { value: root.editor.values[root.field] }
}
