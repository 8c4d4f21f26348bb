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

    readonly property SalesOrderFixForm form: fixForm
    readonly property bool isAddress: field === "billing" || field === "shipping"

    spacing: 10

    SalesOrderFixForm {
        id: fixForm
        orders: root.checks.orders
        estimateID: root.checks.estimateID
        field: root.field
    }
    Component.onCompleted: fixForm.load()

    ThemedField {
        objectName: "fixText"
        visible: root.field === "email" || root.field === "phone"
        width: Math.min(root.width, 320)
        font: (Theme.revision, Theme.fontOf(12, "", ""))
        placeholderText: root.field === "email" ? "Email" : "Phone"
        Accessible.name: placeholderText
        text: fixForm.text
        onTextEdited: fixForm.text = text
    }

    SalesOrderAddressGrid {
        visible: root.isAddress
        width: root.width
        form: fixForm
    }

    Flow {
        objectName: "deliveryMethods"
        visible: root.field === "deliveryMethod"
        width: root.width
        spacing: 6
        Accessible.role: Accessible.Grouping
        Accessible.name: "Delivery method"
        Repeater {
            model: root.field === "deliveryMethod" ? fixForm.deliveryMethods : []
            delegate: Item {
                id: method
                required property string modelData
                readonly property bool chosen: method.modelData === fixForm.text  // qmllint disable unqualified
                width: chosen ? primary.implicitWidth : secondary.implicitWidth
                height: chosen ? primary.implicitHeight : secondary.implicitHeight
                PrimaryButton {
                    id: primary
                    visible: method.chosen
                    small: true
                    text: method.modelData
                    onClicked: fixForm.text = method.modelData  // qmllint disable unqualified
                }
                SecondaryButton {
                    id: secondary
                    visible: !method.chosen
                    small: true
                    text: method.modelData
                    onClicked: fixForm.text = method.modelData  // qmllint disable unqualified
                }
            }
        }
    }

    ShipmentDatePicker {
        visible: root.field === "shipmentDate"
        form: fixForm
    }
    ThemeText {
        objectName: "shipmentHint"
        visible: root.field === "shipmentDate" && !fixForm.dateChosen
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
            text: fixForm.text
            onTextEdited: fixForm.text = text
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            visible: fixForm.currency !== ""
            size: 12
            color: Theme.colors.secondaryText
            text: fixForm.currency
        }
    }

    Dropdown {
        objectName: "taxMenu"
        visible: root.field === "tax"
        title: "Sales tax for this order"
        options: fixForm.taxOptions
        selection: fixForm.text
        onChosen: value => fixForm.text = value
    }

    Row {
        spacing: 10
        width: root.width
        PrimaryButton {
            id: action
            objectName: "fixSave"
            anchors.verticalCenter: parent.verticalCenter
            small: true
            text: fixForm.actionTitle
            enabled: fixForm.canSave
            onClicked: fixForm.save()
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            visible: fixForm.isContact
            width: root.width - action.width - parent.spacing
            size: 11.5
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: fixForm.note
        }
    }
}
