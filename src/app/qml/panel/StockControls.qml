import QtQuick
import Tarnel

// The stock basis choice under the metric cards, with the notes that explain an unknown or a
// composite figure.
Column {
    id: root

    property string basis: "physical"
    property string unknownNote: ""
    property bool composite: false

    signal chooseBasis(string value)

    spacing: 8

    Item {
        width: parent.width
        implicitHeight: picker.implicitHeight
        BasisPicker {
            id: picker
            objectName: "basisPicker"
            title: "Stock basis"
            options: PanelLabels.basisOptions
            selection: root.basis
            onChosen: value => root.chooseBasis(value)
        }
        ThemeText {
            anchors.right: parent.right
            anchors.verticalCenter: picker.verticalCenter
            text: "All returned locations"
            size: 11
            color: Theme.colors.secondaryText
        }
    }
    ThemeText {
        objectName: "unknownNote"
        visible: root.unknownNote !== ""
        width: parent.width
        wrapMode: Text.Wrap
        text: root.unknownNote
        size: 11
        color: Theme.colors.secondaryText
    }
    ThemeText {
        visible: root.composite
        width: parent.width
        wrapMode: Text.Wrap
        text: "Composite stock is reported by Zoho. Tracked component counts are shown below."
        size: 11
        color: Theme.colors.secondaryText
    }
}
