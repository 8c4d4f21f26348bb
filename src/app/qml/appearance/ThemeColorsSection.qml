pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// The "Colors" box: the look being edited with its preview, what the windows show now, its
// contrast problems or the AA label, and one row per base colour.
EditorBox {
    id: root

    required property ThemeEditorModel editor
    title: "Colors"
    symbol: "swatchpalette"

    Row {
        width: parent.width
        spacing: 18

        Column {
            id: side
            width: 220
            spacing: 8

            LookPicker { editor: root.editor }
            // The draft's miniature in the look being edited.
            ThemePreview {
                objectName: "colorsPreview"
                width: 220
                height: 130
                visible: root.editor.hasDraft
                card: root.editor.previewCard
            }
            ThemeText {
                objectName: "lookNote"
                width: 220
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
                text: root.editor.lookNote
            }
            Column {
                objectName: "contrastProblems"
                visible: root.editor.issues.length > 0
                width: 220
                spacing: 3
                Row {
                    spacing: 4
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "exclamationmark.triangle"
                        size: 11
                        color: Theme.colors.warning
                    }
                    ThemeText {
                        textStyle: "caption"
                        weight: "semibold"
                        color: Theme.colors.warning
                        text: "Hard to read"
                    }
                }
                Repeater {
                    model: root.editor.issues
                    ThemeText {
                        required property string modelData
                        objectName: "contrastProblem"
                        width: 220
                        textStyle: "caption"
                        color: Theme.colors.warning
                        wrapMode: Text.Wrap
                        text: modelData
                    }
                }
            }
            Row {
                objectName: "contrastPasses"
                visible: root.editor.issues.length === 0
                width: 220
                spacing: 4
                SymbolIcon {
                    name: "checkmark.seal"
                    size: 11
                    color: Theme.colors.success
                }
                ThemeText {
                    width: 205
                    textStyle: "caption"
                    color: Theme.colors.success
                    wrapMode: Text.Wrap
                    text: "Every text color reads at WCAG AA (4.5:1) or better."
                }
            }
        }
        Column {
            width: parent.width - side.width - parent.spacing
            spacing: 6
            Repeater {
                // The rows stay while the draft changes, so a field keeps the keys.
                model: 11
                ColorRow {
                    required property int index
                    editor: root.editor
                    row: root.editor.colorRows[index]
                }
            }
        }
    }
}
