import QtQuick
import QtQuick.Templates as T
import Tarnel

// The Themes tab: the built-in themes, then the user's own (or a card that says how to get some),
// with the import button. The cards' menus and questions belong to the window.
Flickable {
    id: root

    required property ThemeGallery gallery

    signal chosen(string id)
    signal menuRequested(var card, Item over, real x, real y, bool fromKeys)
    signal importRequested()
    signal newThemeRequested()

    contentWidth: width
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    T.ScrollBar.vertical: ThemedScrollBar {}

    Column {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 18

        Item {
            width: parent.width
            height: Math.max(intro.implicitHeight, importButton.implicitHeight, newButton.implicitHeight)
            ThemeText {
                id: intro
                anchors.left: parent.left
                anchors.right: importButton.left
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: "Choose a theme for every window. Each has a light and a dark look; Auto & access sets which one shows."
                textStyle: "callout"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            SecondaryButton {
                id: importButton
                objectName: "importButton"
                anchors.right: newButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: "Import…"
                onClicked: root.importRequested()
            }
            PrimaryButton {
                id: newButton
                objectName: "newThemeButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "New theme…"
                enabled: root.gallery.canAddTheme
                onClicked: root.newThemeRequested()
            }
        }

        Column {
            id: builtInSection
            width: parent.width
            spacing: 8
            SectionLabel { label: "Built in" }
            ThemeGrid {
                objectName: "builtInGrid"
                width: parent.width
                shownTop: root.contentY - root.height / 2 - column.y - builtInSection.y - y
                shownBottom: shownTop + 2 * root.height
                cards: root.gallery.presets
                markedID: root.gallery.markedID
                editingID: root.gallery.editingID
                dark: root.gallery.dark
                onChosen: id => root.chosen(id)
                onMenuRequested: (card, over, x, y, fromKeys) => root.menuRequested(card, over, x, y, fromKeys)
            }
        }

        Column {
            id: customSection
            width: parent.width
            spacing: 8
            SectionLabel { label: "Yours" }
            ThemeGrid {
                objectName: "customGrid"
                visible: root.gallery.customs.length > 0
                width: parent.width
                shownTop: root.contentY - root.height / 2 - column.y - customSection.y - y
                shownBottom: shownTop + 2 * root.height
                cards: root.gallery.customs
                markedID: root.gallery.markedID
                editingID: root.gallery.editingID
                dark: root.gallery.dark
                onChosen: id => root.chosen(id)
                onMenuRequested: (card, over, x, y, fromKeys) => root.menuRequested(card, over, x, y, fromKeys)
            }
            ThemeText {
                objectName: "countLine"
                visible: root.gallery.customs.length > 0
                text: root.gallery.countLine
                textStyle: "caption"
                color: Theme.colors.secondaryText
            }
            Card {
                objectName: "noCustomThemes"
                visible: root.gallery.customs.length === 0
                width: parent.width
                height: emptyText.implicitHeight + 28
                ThemeText {
                    id: emptyText
                    x: 14
                    y: 14
                    width: parent.width - 28
                    text: "Themes you make, copy, or import appear here. Choose New theme to start from the one in use, or Customize on any theme's menu."
                    textStyle: "callout"
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
