pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// The invoices a payment is applied to, each with its amount field ("was" the stored amount; an
// added one with a remove button), then the open invoices that may be added and why none can be.
Column {
    id: root

    required property PaymentEditModel edit
    property bool locked

    spacing: 8

    ThemeText {
        size: 11.5
        weight: "medium"
        color: Theme.colors.secondaryText
        text: "Applied to invoices"
    }

    // By count, so that typing in a row's field does not make the rows anew and lose the focus.
    Repeater {
        model: root.edit.applicationRows.length
        delegate: Item {
            id: row
            required property int index
            readonly property paymentApplicationRow modelData: root.edit.applicationRows[index]
            width: root.width
            height: amountField.implicitHeight
            ThemeText {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - amountField.width - wasText.width - removeButton.width - 24
                size: 12
                elide: Text.ElideRight
                text: row.modelData.label
            }
            ThemeText {
                id: wasText
                anchors.right: amountField.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                size: 11
                color: Theme.colors.secondaryText
                text: row.modelData.was
            }
            ThemedField {
                id: amountField
                objectName: "applied_" + row.modelData.invoiceID
                anchors.right: removeButton.left
                anchors.rightMargin: 8
                width: 120
                enabled: !root.locked
                text: row.modelData.amount
                Accessible.name: "Amount applied to " + row.modelData.label
                onTextEdited: root.edit.setApplied(row.modelData.invoiceID, text)
            }
            SecondaryButton {
                id: removeButton
                objectName: "removeInvoice_" + row.modelData.invoiceID
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                small: true
                visible: row.modelData.added
                width: visible ? implicitWidth : 0
                text: "Remove"
                enabled: !root.locked
                onClicked: root.edit.removeInvoice(row.modelData.invoiceID)
            }
        }
    }

    ThemeText {
        objectName: "paymentChoicesNote"
        visible: root.edit.choicesNote !== ""
        width: root.width
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: root.edit.choicesNote
    }

    Repeater {
        model: root.edit.choiceRows
        delegate: Item {
            id: choice
            required property paymentChoiceRow modelData
            required property int index
            width: root.width
            height: addButton.implicitHeight
            ThemeText {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - addButton.width - 8
                size: 12
                elide: Text.ElideRight
                text: choice.modelData.label + (choice.modelData.details !== "" ? " · " + choice.modelData.details : "")
            }
            SecondaryButton {
                id: addButton
                objectName: "addInvoice_" + choice.modelData.invoiceID
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                small: true
                text: "Add invoice"
                enabled: !root.locked
                onClicked: root.edit.addChoice(choice.index)
            }
        }
    }

    ThemeText {
        width: root.width
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: "Type 0 to take the payment off an invoice. The payment's amount can't change here."
    }
}
