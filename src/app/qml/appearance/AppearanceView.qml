import QtQuick
import Tarnel

// The appearance window: a header with the tabs, the chosen tab, the sync notice while the account
// has a question (off the Auto & access tab) and the one notice line. The gallery's card menu, the
// delete and discard questions and the import sheet belong to it.
Item {
    id: root
    objectName: "appearanceView"

    required property AppModel model
    property AppearanceSyncModel sync: null

    signal applyAppearance()

    // "themes", "customize" or "access".
    property string tab: "themes"
    property string message: ""
    property bool importing: false
    property string confirmDelete: ""
    property string confirmSwitch: ""
    // The close question is up.
    property bool askingToClose: false

    readonly property bool syncAsks: sync !== null && sync.hasQuestion

    function choose(id: string) {
        if (editor.editor.draftID === id) tab = "customize"
        else if (!gallery.choose(id)) confirmSwitch = id
    }
    function customize(id: string) {
        if (gallery.hasUnsavedChanges) {
            message = "Save or discard the theme you're customizing first."
            tab = "customize"
        } else {
            editor.editor.customizeTheme(id)
        }
    }
    function act(name: string, id: string) {
        if (name === "use") choose(id)
        else if (name === "customize") customize(id)
        else if (name === "duplicate") {
            const text = gallery.duplicate(id)
            if (text !== "") message = text
        } else if (name === "copyShareCode") message = gallery.copyShareCode(id)
        else if (name === "export") gallery.chooseExport(id)
        else if (name === "delete") confirmDelete = id
    }

    // Asked by the shell as the window closes: true lets it close; unsaved changes are asked about.
    function mayClose() {
        if (closeGuard.shouldClose()) return true
        askingToClose = true
        return false
    }

    // A draft that begins, or is there as the window appears, shows the editor. The editor tells
    // of every change of the store (a scheme switch too): only a new draft moves the tab.
    property string followedDraft: ""
    function followDraft(appearing: bool) {
        const id = editor.editor.draftID
        if (id !== "" && (appearing || id !== followedDraft)) tab = "customize"
        followedDraft = id
    }
    Connections {
        target: editor.editor
        function onDraftIDChanged() { root.followDraft(false) }
    }
    onVisibleChanged: if (visible) followDraft(true)
    Component.onCompleted: followDraft(true)

    AppearanceCloseGuard { id: closeGuard }

    ThemeGallery {
        id: gallery
        dark: Theme.dark
        onNotice: text => root.message = text
    }

    ThemeWindowBackground {
    anchors.fill: parent
    Column {
        anchors.fill: parent

        Item {
            id: header
            width: parent.width
            height: headerRow.implicitHeight + 32
            ThemeHeader { anchors.fill: parent }
            Row {
                id: headerRow
                x: 24
                y: 16
                width: parent.width - 48
                spacing: 14
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "paintpalette"
                    size: 20
                    color: Theme.colors.accent
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: headerRow.width - 20 - tabs.width - 28
                    spacing: 2
                    ThemeTitle {
                        text: "Appearance"
                        size: 20
                    }
                    ThemeText {
                        width: parent.width
                        text: "Themes, light and dark, and accessibility for every Tarnel window."
                        textStyle: "callout"
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
                SegmentedControl {
                    id: tabs
                    objectName: "appearanceTabs"
                    anchors.verticalCenter: parent.verticalCenter
                    // Wider at a large text size, so that no title is cut short.
                    width: Math.max(330, fittingWidth)
                    title: "Section"
                    options: [{ title: "Themes", value: "themes" }, { title: "Customize", value: "customize" },
                              { title: "Auto & access", value: "access" }]
                    selection: root.tab
                    onChosen: value => root.tab = value
                }
            }
        }
        PaneDivider { width: parent.width; vertical: false }

        Item {
            width: parent.width
            height: parent.height - header.height - 1 - (syncNotice.visible ? syncNotice.height : 0)
                    - (noticeLine.visible ? noticeLine.height : 0)

            AppearanceGallery {
                objectName: "galleryTab"
                anchors.fill: parent
                visible: root.tab === "themes"
                gallery: gallery
                onChosen: id => root.choose(id)
                onImportRequested: root.importing = true
                onNewThemeRequested: editor.editor.customize()
                onMenuRequested: (card, over, x, y, fromKeys) => root.openCardMenu(card, over, x, y, fromKeys)
            }
            ThemeEditor {
                id: editor
                objectName: "customizeTab"
                anchors.fill: parent
                visible: root.tab === "customize"
                onNoticed: text => root.message = text
            }
            Loader {
                objectName: "accessTab"
                anchors.fill: parent
                active: root.tab === "access"
                visible: active
                sourceComponent: AccessSettings {
                    model: root.model // qmllint disable unqualified
                    sync: root.sync // qmllint disable unqualified
                    onApplyAppearance: root.applyAppearance() // qmllint disable unqualified
                    onNotice: text => root.message = text // qmllint disable unqualified
                }
            }
        }

        NoticeRow {
            id: syncNotice
            objectName: "syncNotice"
            visible: root.syncAsks && root.tab !== "access"
            symbol: "arrow.triangle.2.circlepath"
            text: "Your Brimmoral account has other appearance settings. Choose which to keep in Auto & access."
            buttonTitle: "Choose…"
            onPressed: root.tab = "access"
        }
        NoticeRow {
            id: noticeLine
            objectName: "noticeLine"
            visible: root.message !== ""
            symbol: "info.circle"
            text: root.message
            buttonTitle: "Dismiss"
            selectable: true
            onPressed: root.message = ""
        }
    }

    }

    // The menu, the questions and the import sheet are made when first asked for: until then a
    // theme change has none of their bindings to run again.
    property ThemeCardMenu cardMenu: null
    Component {
        id: cardMenuMaker
        ThemeCardMenu {
            onPicked: (name, id) => root.act(name, id)
        }
    }
    function openCardMenu(card: var, over: Item, x: real, y: real, fromKeys: bool) {
        if (cardMenu === null)
            cardMenu = cardMenuMaker.createObject(root, { parent: root }) as ThemeCardMenu
        cardMenu.canDuplicate = gallery.canAddTheme && !gallery.hasUnsavedChanges
        cardMenu.canAdd = gallery.canAddTheme
        cardMenu.openFor(card, over, x, y, fromKeys)
    }

    SheetSlot {
        open: root.confirmDelete !== ""
        sourceComponent: ConfirmSheet {
            objectName: "deleteConfirmation"
            open: root.confirmDelete !== "" // qmllint disable unqualified
            title: (gallery.presets, gallery.customs, gallery.deleteTitle(root.confirmDelete)) // qmllint disable unqualified
            message: "This can't be undone. Copy its share code first if you might want it back."
            confirmTitle: "Delete"
            onConfirmed: {
                const id = root.confirmDelete // qmllint disable unqualified
                root.confirmDelete = "" // qmllint disable unqualified
                const text = gallery.deleteTheme(id) // qmllint disable unqualified
                if (text !== "") root.message = text // qmllint disable unqualified
            }
            onCancelled: root.confirmDelete = "" // qmllint disable unqualified
        }
    }

    SheetSlot {
        open: root.confirmSwitch !== ""
        sourceComponent: ConfirmSheet {
            objectName: "discardConfirmation"
            open: root.confirmSwitch !== "" // qmllint disable unqualified
            title: "Discard your changes to " + (gallery.hasDraft, gallery.customs, gallery.draftName()) + "?" // qmllint disable unqualified
            message: "The theme you're customizing has changes that aren't saved."
            confirmTitle: "Discard Changes"
            cancelTitle: "Keep Editing"
            onConfirmed: {
                const id = root.confirmSwitch // qmllint disable unqualified
                root.confirmSwitch = "" // qmllint disable unqualified
                gallery.discardAndUse(id) // qmllint disable unqualified
            }
            onCancelled: root.confirmSwitch = "" // qmllint disable unqualified
        }
    }

    SheetSlot {
        open: root.askingToClose
        // The sheet closes itself; the next close asks again.
        onActiveChanged: if (!active) root.askingToClose = false
        sourceComponent: CloseQuestionSheet {
            objectName: "closeQuestionSheet"
            guard: closeGuard // qmllint disable unqualified
            open: true
            onCloseNow: root.Window.window.close() // qmllint disable unqualified
        }
    }

    SheetSlot {
        open: root.importing
        sourceComponent: ThemeImportSheet {
            objectName: "importSheet"
            open: root.importing // qmllint disable unqualified
            onDone: text => {
                root.importing = false // qmllint disable unqualified
                if (text !== "") root.message = text // qmllint disable unqualified
            }
        }
    }
}
