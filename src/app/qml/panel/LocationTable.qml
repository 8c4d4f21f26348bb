import QtQuick
import Tarnel

// The available stock of the item at each location Zoho returned, in Zoho's order.
Column {
    id: root

    // [{id, name, figure}]
    property var locations: []
    property string basis: "physical"

    spacing: 10

    PaneDivider { vertical: false; width: parent.width }
    Item {
        width: parent.width
        implicitHeight: locationsLabel.implicitHeight
        SectionLabel { id: locationsLabel; label: "By location" }
        ThemeText {
            anchors.right: parent.right
            anchors.verticalCenter: locationsLabel.verticalCenter
            text: "Available \u00B7 " + root.basis
            size: 11
            color: Theme.colors.secondaryText
        }
    }
    Card {
        width: parent.width
        radius: 10
        implicitHeight: table.implicitHeight
        Column {
            id: table
            width: parent.width
            Repeater {
                model: root.locations
                delegate: Column {
                    id: location
                    required property var modelData
                    required property int index
                    width: parent.width
                    PaneDivider { vertical: false; width: parent.width; wanted: location.index > 0 }
                    Item {
                        objectName: "location-" + location.modelData.name
                        width: parent.width
                        implicitHeight: locationName.implicitHeight + 16
                        ThemeText {
                            id: locationName
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: location.modelData.name
                            size: 12.5
                        }
                        ThemeText {
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: location.modelData.figure
                            size: 12.5
                            weight: "medium"
                        }
                    }
                }
            }
        }
    }
}
