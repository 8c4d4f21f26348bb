pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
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

    // A customer may have thousands of open invoices: the list makes only the rows in sight, and
    // past eight rows it scrolls instead of pushing the sheet's buttons out of the window.
    ListView {
        id: choiceList
        objectName: "paymentChoices"
        readonly property int rowsInSight: 8
        readonly property bool scrolls: count > rowsInSight
        width: root.width
        height: count === 0 ? 0 : Math.min(count, rowsInSight) * (rowMeasure.implicitHeight + spacing) - spacing
        visible: count > 0
        clip: true
        spacing: root.spacing
        boundsBehavior: Flickable.StopAtBounds
        model: root.edit.choiceRows
        T.ScrollBar.vertical: ThemedScrollBar { policy: choiceList.scrolls ? T.ScrollBar.AlwaysOn : T.ScrollBar.AlwaysOff }
        delegate: Item {
            id: choice
            required property paymentChoiceRow row
            required property int index
            width: choiceList.width - (choiceList.scrolls ? 12 : 0)
            height: addButton.implicitHeight
            ThemeText {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - addButton.width - 8
                size: 12
                elide: Text.ElideRight
                text: choice.row.label + (choice.row.details !== "" ? " · " + choice.row.details : "")
            }
            SecondaryButton {
                id: addButton
                objectName: "addInvoice_" + choice.row.invoiceID
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                small: true
                text: "Add invoice"
                enabled: !root.locked
                onClicked: root.edit.addChoice(choice.index)
                // Tab reaches rows past the list's edge: the list brings them into sight.
                onActiveFocusChanged: if (activeFocus) choiceList.positionViewAtIndex(choice.index, ListView.Contain)
            }
        }
    }

    // The height of a choice row before any is made.
    SecondaryButton {
        id: rowMeasure
        visible: false
        small: true
        text: "Add invoice"
    }

    ThemeText {
        width: root.width
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: "Type 0 to take the payment off an invoice. The payment's amount can't change here."
    }
}
