import QtQuick
import Tarnel

// The tax rate only the quote's pictures and texts carry, never sent to Zoho: its name and rate as
// typed, the rate's problem, and what it is for.
Column {
    id: root

    required property QuoteChargesView view

    spacing: 7

    Row {
        width: parent.width
        spacing: 6
        ThemedField {
            objectName: "pictureTaxName"
            width: parent.width - rate.width - percent.width - 2 * parent.spacing
            font: (Theme.revision, Theme.fontOf(11, "", ""))
            placeholderText: "Tax name"
            text: root.view.pictureTaxName
            enabled: root.view.canEdit
            Accessible.name: "Picture tax name"
            onTextEdited: root.view.setPictureTaxName(text)
        }
        ThemedField {
            id: rate
            objectName: "pictureTaxRate"
            width: 80
            font: (Theme.revision, Theme.fontOf(11, "", ""))
            horizontalAlignment: TextInput.AlignRight
            placeholderText: "Rate %"
            text: root.view.pictureTaxRate
            enabled: root.view.canEdit
            Accessible.name: "Picture tax rate percent"
            onTextEdited: root.view.setPictureTaxRate(text)
        }
        ThemeText {
            id: percent
            anchors.verticalCenter: parent.verticalCenter
            text: "%"
            size: 11
        }
    }

    ThemeText {
        objectName: "pictureTaxError"
        visible: root.view.pictureTaxError !== ""
        width: parent.width
        text: root.view.pictureTaxError
        size: 11
        color: Theme.colors.warning
        wrapMode: Text.Wrap
    }

    ThemeText {
        width: parent.width
        text: "For quote pictures at a rate Books does not have. Choose a Books tax treatment before creating a Books draft."
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
}
