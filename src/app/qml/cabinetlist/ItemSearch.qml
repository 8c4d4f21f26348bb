import QtQuick
import Tarnel

// A row's search of the catalog by SKU or name, its results as chips; choosing one picks it.
Column {
    id: root

    required property CabinetListSheet sheet

    spacing: 6
    onVisibleChanged: if (visible) field.forceActiveFocus()

    ThemedField {
        id: field
        objectName: "searchField"
        width: Math.min(parent.width, 360)
        placeholderText: "Search the catalog by SKU or name"
        text: root.sheet.searchQuery
        onTextEdited: root.sheet.searchQuery = text
        KeyRules.onClosePart: root.sheet.closeSearch()
        Component.onCompleted: if (root.visible) forceActiveFocus()
    }
    FlowLayout {
        availableWidth: root.width
        Repeater {
            model: root.sheet.searchResults
            ItemChip {
                required property int index
                required property var modelData
                readonly property cabinetListChip chip: modelData
                objectName: "result-" + index
                label: chip.label
                chosen: chip.chosen
                help: chip.help
                onClicked: root.sheet.chooseResult(index)  // qmllint disable unqualified
            }
        }
    }
    ThemeText {
        visible: root.sheet.searchFindsNothing
        text: "No catalog items match."
        size: 11
        color: Theme.colors.secondaryText
    }
}
