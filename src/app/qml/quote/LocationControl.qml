import QtQuick
import Tarnel

// The quote's Books location: nothing while there is none to choose, the one location named, or
// the menu of the active locations.
Item {
    id: root

    required property QuoteChargesView view

    visible: view.locationMode !== "hidden"
    implicitHeight: view.locationMode === "menu" ? menu.implicitHeight : label.implicitHeight

    Row {
        id: label
        visible: root.view.locationMode === "label"
        spacing: 8
        ThemeText {
            text: "Books location"
            size: 11
        }
        ThemeText {
            objectName: "locationName"
            text: root.view.locationName
            size: 11
            color: Theme.colors.secondaryText
        }
    }

    Dropdown {
        id: menu
        objectName: "locationMenu"
        visible: root.view.locationMode === "menu"
        title: "Books location"
        options: root.view.locationOptions
        selection: root.view.selectedLocationID
        enabled: root.view.canEdit
        onChosen: value => {
            root.view.selectLocation(value)
            selection = Qt.binding(() => root.view.selectedLocationID)
        }
    }
}
