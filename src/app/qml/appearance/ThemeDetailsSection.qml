import QtQuick
import Tarnel

// The "Theme" section: the draft's name and description, cut as the user sees characters, and
// whether it keeps one look.
Column {
    id: root

    required property ThemeEditorModel editor
    // The draft's fields by name.
    readonly property var draftValues: editor.values
    // The labels' column is as wide as its longest label at the text size in use.
    readonly property real labelWidth: Math.max(150, nameLabel.implicitWidth, descriptionLabel.implicitWidth)

    width: parent ? parent.width : implicitWidth
    spacing: 10

    Row {
        spacing: 8
        ThemeText { id: nameLabel; anchors.verticalCenter: parent.verticalCenter; text: "Name"; width: root.labelWidth }
        ThemedField {
            id: nameField
            objectName: "nameField"
            width: Math.min(360, root.width - root.labelWidth - 8)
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
        ThemeText {
            id: descriptionLabel
            objectName: "descriptionLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: "Description (optional)"
            width: root.labelWidth
        }
        ThemedField {
            objectName: "descriptionField"
            width: Math.min(360, root.width - root.labelWidth - 8)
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
