pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// "Payments" of the selected invoice: the payments received applied to it, and the customer's
// unused payments that could be applied here, from the directory of payments received.
Column {
    id: root

    required property AppModel model
    required property DocumentModel documents

    spacing: 12

    InvoicePaymentsView {
        id: view
        model: root.model
        documents: root.documents
    }

    Item {
        width: parent.width
        implicitHeight: Math.max(paymentsHeading.implicitHeight, refreshRow.implicitHeight)
        SectionLabel {
            id: paymentsHeading
            anchors.verticalCenter: parent.verticalCenter
            label: "Payments"
        }
        Row {
            id: refreshRow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                visible: view.isWorking
                size: 11
            }
            IconButton {
                objectName: "refreshPaymentsButton"
                anchors.verticalCenter: parent.verticalCenter
                symbol: "arrow.clockwise"
                symbolSize: 13
                enabled: view.canRefresh
                help: "Read payments received from Zoho Books again"
                Accessible.name: "Read payments received from Zoho Books again"
                onClicked: view.refresh()
            }
        }
    }
    ThemeText {
        objectName: "paymentsEmpty"
        width: parent.width
        visible: text !== ""
        text: view.emptyText
        size: 12
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    ThemeText {
        objectName: "paymentsUnconfirmed"
        width: parent.width
        visible: view.isUnconfirmed
        text: "A payment save changed this invoice. Tarnel is reading it again before offering payments to apply."
        size: 12
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    Repeater {
        model: view.applied
        delegate: InvoicePaymentRow {
            required property var modelData
            objectName: "appliedPayment"
            width: parent.width
            payment: modelData
            actionText: "Edit…"
            actionHelp: "Change what this payment applies to " + view.invoiceNumber + " and the customer's other invoices"
            actionEnabled: !root.model.editing.isEditing
            onAction: view.editPayment(payment.id, false)
        }
    }
    ThemeText {
        objectName: "unusedPaymentsLabel"
        visible: view.available.length > 0
        text: "Unused payments from this customer"
        size: 11
        weight: "medium"
        color: Theme.colors.secondaryText
    }
    Repeater {
        model: view.available
        delegate: InvoicePaymentRow {
            required property var modelData
            objectName: "unusedPayment"
            width: parent.width
            payment: modelData
            actionText: "Apply…"
            actionHelp: "Open this payment with " + view.invoiceNumber + " added, to apply some of it here"
            actionEnabled: !root.model.editing.isEditing
            onAction: view.editPayment(payment.id, true)
        }
    }
    ThemeText {
        width: parent.width
        visible: text !== ""
        text: view.confirmNotice
        size: 11
        color: Theme.colors.warning
        wrapMode: Text.Wrap
    }
    ThemeText {
        width: parent.width
        visible: text !== ""
        text: view.notice
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
}
