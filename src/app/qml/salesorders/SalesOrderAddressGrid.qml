import QtQuick
import Tarnel

// The billing or shipping address of a fix form: attention, the street with its suggestions,
// "Apt, suite", city, state and ZIP, country. The lines under the street wait while a picked
// suggestion resolves.
Column {
    id: root

    required property SalesOrderFixForm form

    readonly property var address: form.address

    spacing: 6

    ThemedField {
        objectName: "addressAttention"
        width: root.width
        font: (Theme.revision, Theme.fontOf(12, "", ""))
        placeholderText: "Attention"
        Accessible.name: placeholderText
        text: root.address.attention
        onTextEdited: root.form.setPart("attention", text)
    }
    StreetAddressField {
        objectName: "addressStreet"
        width: root.width
        suggester: root.form.street
        label: "Street"
        prompt: "Street"
        field: "street"
        text: root.address.address
        onEdited: text => root.form.setStreet(text)
        onPicked: row => root.form.pickStreet(row)
    }
    ThemedField {
        objectName: "addressLine2"
        width: root.width
        enabled: !root.form.filling
        font: (Theme.revision, Theme.fontOf(12, "", ""))
        placeholderText: "Apt, suite"
        Accessible.name: placeholderText
        text: root.address.street2
        onTextEdited: root.form.setLine2(text)
    }
    Row {
        spacing: 8
        width: root.width
        ThemedField {
            objectName: "addressCity"
            width: root.width - 70 - 90 - 2 * parent.spacing
            enabled: !root.form.filling
            font: (Theme.revision, Theme.fontOf(12, "", ""))
            placeholderText: "City"
            Accessible.name: placeholderText
            text: root.address.city
            onTextEdited: root.form.setPart("city", text)
        }
        ThemedField {
            objectName: "addressState"
            width: 70
            enabled: !root.form.filling
            font: (Theme.revision, Theme.fontOf(12, "", ""))
            placeholderText: "State"
            Accessible.name: placeholderText
            text: root.address.state
            onTextEdited: root.form.setPart("state", text)
        }
        ThemedField {
            objectName: "addressZip"
            width: 90
            enabled: !root.form.filling
            font: (Theme.revision, Theme.fontOf(12, "", ""))
            placeholderText: "ZIP"
            Accessible.name: placeholderText
            text: root.address.zip
            onTextEdited: root.form.setPart("zip", text)
        }
    }
    ThemedField {
        objectName: "addressCountry"
        width: root.width
        enabled: !root.form.filling
        font: (Theme.revision, Theme.fontOf(12, "", ""))
        placeholderText: "Country"
        Accessible.name: placeholderText
        text: root.address.country
        onTextEdited: root.form.setPart("country", text)
    }
    PlainTextButton {
        objectName: "sameAsBilling"
        visible: root.form.offersSameAsBilling
        size: 12
        text: "Same as billing"
        onClicked: root.form.sameAsBilling()
    }
}
