import QtQuick
import Tarnel

// The theme's custom CSS: typed freely, stored only by Apply, cleaned of whatever could load
// anything; the note says when the cleaner took something out.
EditorBox {
    id: root

    required property ThemeEditorModel editor
    // The draft's fields by name.
    readonly property var draftValues: editor.values
    readonly property string css: root.draftValues.customCSS || ""
    readonly property string id: editor.draftID
    property string note: ""

    title: "Custom CSS"
    symbol: "chevron.left.forwardslash.chevron.right"

    function reload() {
        field.text = root.css
        root.note = ""
    }
    Component.onCompleted: reload()
    onIdChanged: reload()

    Column {
        width: parent.width
        spacing: 10

        ThemeText {
            width: parent.width
            textStyle: "caption"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Added after the theme's own styles in Tarnel for Windows and on phones. This computer doesn't use it, but keeps it with the theme, so its share code and file carry it. It can't load anything: links, @import, and fonts are taken out, and url() keeps only embedded pictures."
        }
        TextBox {
            width: parent.width
            leastHeight: 120
            mostHeight: 260

            ThemedEditor {
                id: field
                objectName: "cssField"
                padding: 4
                // A fixed size: code does not follow the text size setting.
                font.family: "monospace"
                font.pixelSize: 11.5 * 96 / 72
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                Accessible.name: "Custom CSS"
            }
        }
        Row {
            width: parent.width
            spacing: 8
            ThemeText {
                objectName: "cssStatus"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - revert.width - apply.width - 2 * parent.spacing
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
                text: root.note !== "" ? root.note : root.editor.cssCount
            }
            SecondaryButton {
                id: revert
                objectName: "cssRevert"
                anchors.verticalCenter: parent.verticalCenter
                text: "Revert"
                enabled: field.text !== root.css
                onClicked: root.reload()
            }
            PrimaryButton {
                id: apply
                objectName: "cssApply"
                anchors.verticalCenter: parent.verticalCenter
                text: "Apply"
                enabled: field.text !== root.css
                onClicked: {
                    const typed = field.text
                    const applied = root.editor.applyCSS(typed)
                    root.note = applied.note
                    field.text = applied.css
                }
            }
        }
    }
}
