import QtQuick
import Tarnel

// The controls of one fix form: a field, the address grid, the delivery methods, the shipment
// date, the shipping charge or the tax, then the button that hands the value to the model. The
// form's state lives in its own `SalesOrderFixForm`, made afresh with each delegate.
Column {
    id: root

    required property SalesOrderChecks checks
    // The fix field's raw value: "email", "billing", "shipmentDate"…
    required property string field

    readonly property SalesOrderFixForm form: form
    readonly property bool isAddress: field === "billing" || field === "shipping"

    spacing: 10

    SalesOrderFixForm {
        id: form
        orders: root.checks.orders
        estimateID: root.checks.estimateID
        field: root.field
    }
    Component.onCompleted: form.load()

    ThemedField {
        objectName: "fixText"
        visible: root.field === "email" || root.field === "phone"
        width: Math.min(root.width, 320)
        font: (Theme.revision, Theme.fontOf(12, "", ""))
        placeholderText: root.field === "email" ? "Email" : "Phone"
        Accessible.name: placeholderText
        text: form.text
        onTextEdited: form.text = text
    }

    SalesOrderAddressGrid {
        visible: root.isAddress
        width: root.width
        form: form
    }

    Flow {
        objectName: "deliveryMethods"
        visible: root.field === "deliveryMethod"
        width: root.width
        spacing: 6
        Accessible.role: Accessible.Grouping
        Accessible.name: "Delivery method"
        Repeater {
            model: root.field === "deliveryMethod" ? form.deliveryMethods : []
            delegate: Item {
                id: method
                required property string modelData
                readonly property bool chosen: modelData === form.text
                width: chosen ? primary.implicitWidth : secondary.implicitWidth
                height: chosen ? primary.implicitHeight : secondary.implicitHeight
                PrimaryButton {
                    id: primary
                    visible: method.chosen
                    small: true
                    text: method.modelData
                    onClicked: form.text = method.modelData
                }
                SecondaryButton {
                    id: secondary
                    visible: !method.chosen
                    small: true
                    text: method.modelData
                    onClicked: form.text = method.modelData
                }
            }
        }
    }

    ShipmentDatePicker {
        visible: root.field === "shipmentDate"
        form: form
    }
    ThemeText {
        objectName: "shipmentHint"
        visible: root.field === "shipmentDate" && !form.dateChosen
        width: root.width
        size: 12
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: "Choose the date the order is expected to ship."
    }

    Row {
        visible: root.field === "shippingCharge"
        spacing: 8
        ThemedField {
            objectName: "shippingCharge"
            width: 140
            font: (Theme.revision, Theme.fontOf(12, "", ""))
            placeholderText: "Shipping charge"
            Accessible.name: placeholderText
            text: form.text
            onTextEdited: form.text = text
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            visible: form.currency !== ""
            size: 12
            color: Theme.colors.secondaryText
            text: form.currency
        }
    }

    Dropdown {
        objectName: "taxMenu"
        visible: root.field === "tax"
        title: "Sales tax for this order"
        options: form.taxOptions
        selection: form.text
        onChosen: value => form.text = value
    }

    Row {
        spacing: 10
        width: root.width
        PrimaryButton {
            id: action
            objectName: "fixSave"
            anchors.verticalCenter: parent.verticalCenter
            small: true
            text: form.actionTitle
            enabled: form.canSave
            onClicked: form.save()
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            visible: form.isContact
            width: root.width - action.width - parent.spacing
            size: 11.5
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: form.note
        }
    }
}
