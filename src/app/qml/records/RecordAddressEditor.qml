import QtQuick
import Tarnel

// The billing or shipping address of the record form, line by line, with street suggestions
// while the editor offers them. While a chosen suggestion's whole address is fetched, every line
// but Attention waits for it.
Column {
    id: root

    required property RecordEditModel edit
    // "billing" or "shipping", and the heading that names it.
    required property string field
    required property string title
    property bool locked

    readonly property var address: field === "billing" ? edit.billing : edit.shipping
    readonly property bool filling: field === "billing" ? edit.fillingBilling : edit.fillingShipping

    spacing: 8

    // One line of the address; it waits for a fill unless it is the attention line.
    component AddressLine: RecordLabeledField {
        id: line
        required property RecordEditModel edit
        required property string field
        required property string title
        required property var address
        required property string key
        property bool sheetLocked
        property bool filling
        property bool waits: true
        locked: line.sheetLocked || (line.waits && line.filling)
        spoken: line.title + " " + line.label.toLowerCase()
        text: line.address[line.key] || ""
        onEdited: typed => line.edit.setAddressField(line.field, line.key, typed)
    }

    SectionLabel {
        label: root.title
        color: Theme.colors.secondaryText
    }
    Row {
        width: root.width
        spacing: 10
        AddressLine {
            edit: root.edit; field: root.field; title: root.title; address: root.address
            filling: root.filling; sheetLocked: root.locked
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - 160 - 10
            label: "Attention"
            key: "attention"
            waits: false
        }
        AddressLine {
            edit: root.edit; field: root.field; title: root.title; address: root.address
            filling: root.filling; sheetLocked: root.locked
            anchors.verticalCenter: parent.verticalCenter
            width: 160
            label: "Country"
            key: "country"
        }
    }
    Column {
        width: root.width
        spacing: 4
        ThemeText {
            size: 11.5
            weight: "medium"
            color: Theme.colors.secondaryText
            text: "Street"
        }
        StreetAddressField {
            objectName: "street_" + root.field
            width: root.width
            enabled: !root.locked && !root.filling
            suggester: root.edit.addresses
            text: root.address.address || ""
            label: root.title + " street"
            field: root.field
            onEdited: text => root.edit.typeStreet(root.field, text)
            onPicked: row => root.edit.pickSuggestion(root.field, row)
        }
    }
    AddressLine {
        edit: root.edit; field: root.field; title: root.title; address: root.address
        filling: root.filling; sheetLocked: root.locked
        width: root.width
        label: "Street line 2"
        key: "street2"
    }
    Row {
        width: root.width
        spacing: 10
        AddressLine {
            edit: root.edit; field: root.field; title: root.title; address: root.address
            filling: root.filling; sheetLocked: root.locked
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - 2 * 110 - 2 * 10
            label: "City"
            key: "city"
        }
        AddressLine {
            edit: root.edit; field: root.field; title: root.title; address: root.address
            filling: root.filling; sheetLocked: root.locked
            anchors.verticalCenter: parent.verticalCenter
            width: 110
            label: "State"
            key: "state"
        }
        AddressLine {
            edit: root.edit; field: root.field; title: root.title; address: root.address
            filling: root.filling; sheetLocked: root.locked
            anchors.verticalCenter: parent.verticalCenter
            width: 110
            label: "ZIP code"
            key: "zip"
        }
    }
}
