import QtQuick
import Tarnel

// The "Theme" section: the draft's name and description, cut as the user sees characters, and
// whether it keeps one look.
Column {
    id: root

    required property ThemeEditorModel editor
    // The draft's fields by name.
    readonly property var draftValues: editor.values

    width: parent ? parent.width : implicitWidth
    spacing: 10

    Row {
        spacing: 8
        ThemeText { anchors.verticalCenter: parent.verticalCenter; text: "Name"; width: 150 }
        ThemedField {
            id: nameField
            objectName: "nameField"
            width: Math.min(360, root.width - 158)
            Accessible.name: "Name"
            text: root.draftValues.name || ""
            onTextEdited: {
                root.editor.setName(text)
                if (text !== root.draftValues.name) text = root.draftValues.name
            }
        }
    }
    Row {
        spacing: 8
        ThemeText { anchors.verticalCenter: parent.verticalCenter; text: "Description (optional)"; width: 150 }
        ThemedField {
            objectName: "descriptionField"
            width: Math.min(360, root.width - 158)
            Accessible.name: "Description (optional)"
            text: root.draftValues.description || ""
            onTextEdited: {
                root.editor.setDescription(text)
                if (text !== root.draftValues.description) text = root.draftValues.description
            }
        }
    }
    EditorChoice { editor: root.editor; field: "base" }
    ThemeText {
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: "Always light or always dark keeps one look whenever Auto & access follows the desktop (System). Light, Dark, and On a schedule there still decide."
    }
}
