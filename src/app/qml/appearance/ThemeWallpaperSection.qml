import QtQuick
import QtQuick.Layouts
import Tarnel

// The "Wallpaper" box's grid: the kind, its strength, the kind's own settings and the picture.
EditorGrid {
    id: root

    required property ThemeEditorModel editor
    // The draft's fields by name.
    readonly property var draftValues: editor.values
    readonly property string kind: root.draftValues.wallpaper || "none"

    Dropdown {
        id: kindMenu
        objectName: "wallpaperKind"
        title: "Wallpaper"
        options: root.editor.wallpaperOptions
        onChosen: value => root.editor.chooseWallpaper(value)
        Binding on selection { value: root.kind }
    }
    EditorSlider { editor: root.editor; field: "wallpaperStrength"; enabled: root.kind !== "none" }

    EditorChoice { visible: root.kind === "gradient"; editor: root.editor; field: "wallpaperGradient" }
    EditorChoice { visible: root.kind === "gradient"; editor: root.editor; field: "wallpaperMotion" }
    EditorChoice {
        visible: root.kind === "pattern"; editor: root.editor; field: "pattern"; Layout.columnSpan: 2
    }
    EditorChoice { visible: root.kind === "picture"; editor: root.editor; field: "pictureFit" }
    Row {
        visible: root.kind === "picture"
        spacing: 8
        SecondaryButton {
            objectName: "choosePicture"
            text: root.editor.readingPicture ? "Reading the Picture…" : "Choose Picture…"
            enabled: !root.editor.readingPicture
            onClicked: root.editor.choosePicture()
        }
        SecondaryButton {
            objectName: "removePicture"
            destructive: true
            text: "Remove Picture"
            onClicked: root.editor.removePicture()
        }
    }
    EditorHelp { text: root.editor.pictureHelp }
}
