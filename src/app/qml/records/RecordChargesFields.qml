import QtQuick
import Tarnel

// The discount, shipping charge and adjustment of a quote, sales order or invoice, at the end of
// its lines. The amounts stay texts; the form's problems judge them. A record whose charges can't
// be changed here shows why instead.
Column {
    id: root

    required property RecordEditModel edit
    property string currency
    property bool locked

    readonly property var charges: edit.charges
    readonly property var record: edit.record

    spacing: 6

    ThemeText {
        objectName: "chargesBlocked"
        visible: !root.charges.present && (root.record.chargesBlocked || "") !== ""
        width: root.width
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: root.record.chargesBlocked || ""
    }

    SectionLabel {
        visible: root.charges.present
        label: "Discount, shipping and adjustment"
        color: Theme.colors.secondaryText
    }
    Row {
        objectName: "chargesRow"
        visible: root.charges.present
        width: root.width
        spacing: 10

        Column {
            spacing: 4
            anchors.bottom: parent.bottom
            ThemeText {
                size: 11.5
                weight: "medium"
                color: Theme.colors.secondaryText
                text: "Discount"
            }
            Row {
                spacing: 6
                ThemedField {
                    objectName: "field_Discount"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 90
                    enabled: !root.locked
                    text: root.charges.discount || ""
                    placeholderText: "None"
                    Accessible.name: "Discount"
                    onTextEdited: root.edit.setCharge("discount", text)
                }
                BasisPicker {
                    objectName: "discountAs"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 110
                    enabled: !root.locked
                    title: "Discount as"
                    options: [{ title: "%", value: true },
                              { title: root.currency !== "" ? root.currency : "Amount", value: false }]
                    selection: root.charges.discountPercent !== false
                    onChosen: value => root.edit.setDiscountPercent(value)
                }
            }
        }
        RecordLabeledField {
            anchors.bottom: parent.bottom
            width: 100
            locked: root.locked
            label: "Shipping"
            spoken: "Shipping charge"
            prompt: "0.00"
            text: root.charges.shipping || ""
            onEdited: text => root.edit.setCharge("shipping", text)
        }
        RecordLabeledField {
            anchors.bottom: parent.bottom
            width: 100
            locked: root.locked
            label: "Adjustment"
            prompt: "0.00"
            text: root.charges.adjustment || ""
            onEdited: text => root.edit.setCharge("adjustment", text)
        }
        RecordLabeledField {
            anchors.bottom: parent.bottom
            width: root.width - 90 - 6 - 110 - 2 * 100 - 3 * 10
            locked: root.locked
            label: "Adjustment description"
            prompt: "Adjustment"
            text: root.charges.adjustmentDescription || ""
            onEdited: text => root.edit.setCharge("adjustmentDescription", text)
        }
    }
    ThemeText {
        objectName: "discountNote"
        visible: root.charges.present && (root.record.discountNote || "") !== ""
        width: root.width
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: root.record.discountNote || ""
    }
}
