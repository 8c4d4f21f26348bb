import QtQuick
import Tarnel

// Which look of the draft the colour sections show and edit: Light or Dark.
SegmentedControl {
    id: root

    required property ThemeEditorModel editor

    objectName: "lookPicker"
    width: 180
    title: "Look"
    options: [{ value: "light", title: "Light" }, { value: "dark", title: "Dark" }]
    selection: editor.scheme
    onChosen: value => root.editor.scheme = value
}
