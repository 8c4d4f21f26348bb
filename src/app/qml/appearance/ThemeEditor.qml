import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tarnel

// The Customize tab: the empty state while nothing is being customized, otherwise the draft's
// thirteen sections over a footer that does not scroll. Every control writes the store's draft at
// once, so every window shows it; nothing is stored until Save. Outcomes come out of `noticed`,
// for the window's notice line.
Item {
    id: root

    // Ctrl+S saves the draft shown, once per press.
    KeyRules.commandKeys: ["Ctrl+S"]
    KeyRules.onCommandKey: {
        if (root.frameOnScreen && editorModel.unsaved)
            editorModel.save()
    }

    signal noticed(string message)
    readonly property ThemeEditorModel editor: editorModel
    // The draft's fields by name.
    readonly property var draftValues: editorModel.values

    readonly property bool frameOnScreen: visible && editorModel.hasDraft
    // The sections are made the first time a draft is shown, and kept: a window that only chooses
    // themes never builds them, nor carries them through each theme change.
    property bool sectionsMade: false
    onFrameOnScreenChanged: {
        if (!frameOnScreen) return
        sectionsMade = true
        Qt.callLater(() => editorModel.frameShown(Theme.dark))  // qmllint disable type
        Qt.callLater(root.focusFirstField)  // qmllint disable type
    }
    // A draft shown in the editor has the keys in its first field, its name.
    function focusFirstField() {
        if (!root.frameOnScreen) return
        KeyLayer.giveKeysTo(KeyLayer.firstFieldIn(root))
    }

    ThemeEditorModel {
        id: editorModel
        objectName: "themeEditorModel"
        windowDark: Theme.dark
        onNoticed: message => root.noticed(message)
    }


    // Made only while shown, so a window on another tab carries none of it through a theme change.
    Loader {
        anchors.fill: parent
        active: root.visible && !editorModel.hasDraft
        sourceComponent: ThemeEditorEmpty {
            editor: editorModel // qmllint disable unqualified
        }
    }

    Loader {
        anchors.fill: parent
        active: root.sectionsMade || root.frameOnScreen
        visible: editorModel.hasDraft
        // The sections reach the editor's model by its id, as the view's Loader does its own.
        // qmllint disable unqualified
        sourceComponent: ColumnLayout {
            spacing: 0

            Flickable {
                id: scroller
                objectName: "editorScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: width
                contentHeight: sections.implicitHeight + 48
                boundsBehavior: Flickable.StopAtBounds
                T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }

                Column {
                    id: sections
                    x: 24
                    y: 24
                    width: scroller.width - 48
                    spacing: 16

                    EditorBox {
                        title: "Theme"; symbol: "tag"
                        ThemeDetailsSection { editor: editorModel }
                    }
                    EditorBox {
                        title: "Generate from one color"; symbol: "wand.and.stars"
                        ThemeGenerateSection { editor: editorModel }
                    }
                    ThemeColorsSection { editor: editorModel }
                    EditorBox {
                        title: "More colors"; symbol: "paintpalette"
                        ThemeMoreColorsSection { editor: editorModel }
                    }
                    EditorBox {
                        title: "Type"; symbol: "textformat"
                        EditorGrid {
                            EditorChoice { editor: editorModel; field: "font" }
                            EditorSwitch { editor: editorModel; field: "caps" }
                            EditorChoice { editor: editorModel; field: "tracking" }
                            EditorChoice { editor: editorModel; field: "headingWeight" }
                            EditorChoice { editor: editorModel; field: "lineSpacing" }
                        }
                    }
                    EditorBox {
                        title: "Shapes and controls"; symbol: "square.on.circle"
                        EditorGrid {
                            EditorSlider { editor: editorModel; field: "roundness" }
                            EditorChoice { editor: editorModel; field: "density" }
                            EditorChoice { editor: editorModel; field: "buttons" }
                            EditorChoice { editor: editorModel; field: "checks" }
                            EditorChoice { editor: editorModel; field: "selection" }
                            EditorChoice { editor: editorModel; field: "header" }
                        }
                    }
                    EditorBox {
                        title: "Accents"; symbol: "sparkles"
                        EditorGrid {
                            EditorSlider { editor: editorModel; field: "gradientAngle" }
                            EditorSlider { editor: editorModel; field: "gradientShift" }
                            EditorChoice { editor: editorModel; field: "titles" }
                            EditorSwitch { editor: editorModel; field: "textGlow" }
                            EditorSwitch { editor: editorModel; field: "glow"; Layout.columnSpan: 2 }
                            EditorHelp {
                                text: "Gradient buttons, gradient titles, and gradient wallpapers run at the angle; a hue shift turns their far end to a neighboring color, still readable."
                            }
                        }
                    }
                    EditorBox {
                        title: "Controls and borders"; symbol: "square.dashed"
                        EditorGrid {
                            EditorChoice { editor: editorModel; field: "fields" }
                            EditorChoice { editor: editorModel; field: "borderStyle" }
                            EditorChoice { editor: editorModel; field: "borders" }
                            EditorChoice { editor: editorModel; field: "shadows" }
                            EditorChoice { editor: editorModel; field: "shadowColor" }
                            EditorSwitch { editor: editorModel; field: "dividers" }
                            EditorSwitch { editor: editorModel; field: "lift"; Layout.columnSpan: 2 }
                        }
                    }
                    EditorBox {
                        title: "Effects"; symbol: "wand.and.rays"
                        EditorGrid {
                            EditorChoice { editor: editorModel; field: "backdrop" }
                            EditorChoice { editor: editorModel; field: "backdropSpeed"; enabled: root.draftValues.backdrop !== "none" }
                            EditorSwitch { editor: editorModel; field: "glass" }
                            EditorSlider { editor: editorModel; field: "panelOpacity" }
                            EditorSwitch { editor: editorModel; field: "grain" }
                            EditorSwitch { editor: editorModel; field: "vignette" }
                            EditorSwitch { editor: editorModel; field: "spotlight" }
                            EditorChoice { editor: editorModel; field: "living" }
                            EditorChoice { editor: editorModel; field: "iconWeight"; Layout.columnSpan: 2 }
                            EditorHelp { objectName: "effectsHelp"; text: editorModel.effectsHelp }
                        }
                    }
                    EditorBox {
                        title: "Wallpaper"; symbol: "photo"
                        ThemeWallpaperSection { editor: editorModel }
                    }
                    EditorBox {
                        title: "People"; symbol: "person.2"
                        EditorGrid {
                            EditorChoice { editor: editorModel; field: "names" }
                            EditorChoice { editor: editorModel; field: "avatars" }
                            EditorChoice { editor: editorModel; field: "avatarRing"; Layout.columnSpan: 2 }
                            EditorHelp {
                                text: "Names color customers' names in lists and on quotes. Tarnel doesn't show people's pictures, so their shape and ring show in other apps that use your themes."
                            }
                        }
                    }
                    EditorBox {
                        title: "Messages"; symbol: "text.bubble"
                        EditorGrid {
                            EditorChoice { editor: editorModel; field: "messages" }
                            EditorSwitch { editor: editorModel; field: "pulse" }
                            EditorHelp {
                                text: "How a conversation's messages are laid out, and whether unread markers pulse (never while Reduce motion is on), in apps with conversations. Tarnel has none, so the theme keeps these for them."
                            }
                        }
                    }
                    CustomCSSEditor { editor: editorModel }
                }
            }
            PaneDivider { vertical: false; Layout.fillWidth: true }
            ThemeEditorFooter {
                objectName: "themeEditorFooter"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 12
                Layout.bottomMargin: 12
                editor: editorModel
            }
        }
        // qmllint enable unqualified
    }
}
