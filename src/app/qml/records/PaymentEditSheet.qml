pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// The sheet in which the staff correct one recorded Zoho Books customer payment: its date, mode,
// reference, notes and the amounts it applies to invoices; a view over the payment editor. The
// form takes no input while the payment is missing, not editable, blocked, being saved, waiting
// for a reopen or for the amounts to be confirmed; while a save runs nothing closes the sheet.
ModalSheet {
    id: root

    required property PaymentEditModel edit

    // The blocker row's way to the settings; the presenter closes the editor first.
    signal settingsRequested()

    readonly property bool confirming: edit.hasConfirmation
    readonly property bool locked: !edit.hasOriginal || !edit.editable || edit.isSaving || edit.needsReopen
                                   || edit.blocker !== "" || confirming
    readonly property bool showsReopen: edit.needsReopen
                                        || (!edit.hasOriginal && !edit.isLoading && edit.blocker === "")

    // Ctrl+Return saves; while the amounts are confirmed, Return (or Ctrl+Return) confirms them.
    defaultKeys: confirming ? KeyRules.AnyReturn : KeyRules.CtrlReturn
    onDefaultAction: if (root.confirming) root.edit.confirmSave(); else if (root.edit.canSave) root.edit.save()

    // The confirmation comes up with the keys on its default button; they go back as it ends.
    asking: confirming
    questionFirst: confirmButton

    open: edit.isOpen
    firstField: dateField.field
    sheetWidth: 620
    sheetHeight: sheetColumn.implicitHeight + 48
    onDismissed: {
        if (root.confirming)
            root.edit.cancelConfirmation()
        else if (!root.edit.isSaving)
            root.edit.close()
    }

    Column {
        id: sheetColumn
        objectName: "paymentEditColumn"
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(header.implicitHeight, busy.height)
            Column {
                id: header
                width: parent.width - busy.width - 8
                spacing: 4
                ThemeText {
                    objectName: "paymentEditTitle"
                    text: "Edit payment"
                    size: 20
                    weight: "semibold"
                }
                ThemeText {
                    objectName: "paymentEditSubtitle"
                    width: parent.width
                    size: 12
                    color: Theme.colors.secondaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: root.edit.subtitle
                }
            }
            Spinner {
                id: busy
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.edit.isLoading || root.edit.isSaving
            }
        }

        ThemeText {
            objectName: "paymentEditDemoNote"
            visible: root.edit.isDemo
            width: parent.width
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Fictional demo payment. Changes stay in Tarnel on this computer; nothing is sent to Zoho Books."
        }

        Item {
            objectName: "paymentEditBlocker"
            visible: root.edit.blocker !== ""
            width: parent.width
            height: visible ? Math.max(blockerText.implicitHeight, settingsButton.implicitHeight) : 0
            ThemeText {
                id: blockerText
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - settingsButton.width - 10
                size: 12
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
                text: root.edit.blocker
            }
            SecondaryButton {
                id: settingsButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                small: true
                text: "Settings"
                enabled: !root.edit.isSaving
                onClicked: root.settingsRequested()
            }
        }

        Row {
            objectName: "paymentEditLock"
            visible: root.edit.lockText !== ""
            width: parent.width
            spacing: 6
            SymbolIcon {
                id: lockSymbol
                name: "lock"
                size: 13
                color: Theme.colors.warning
            }
            ThemeText {
                width: parent.width - lockSymbol.width - 6
                size: 12
                color: Theme.colors.warning
                wrapMode: Text.Wrap
                text: root.edit.lockText
            }
        }

        Column {
            objectName: "paymentEditArea"
            width: parent.width
            spacing: 12

            Row {
                id: fieldsRow
                objectName: "paymentEditFields"
                width: parent.width
                spacing: 10
                readonly property real shared: (width - 150 - 2 * spacing) / 2
                RecordLabeledField {
                    id: dateField
                    width: 150
                    label: "Payment date"
                    prompt: "YYYY-MM-DD"
                    text: root.edit.date
                    locked: root.locked
                    onEdited: text => root.edit.setField("date", text)
                }
                RecordLabeledField {
                    width: fieldsRow.shared
                    label: "Payment mode"
                    prompt: "Cash, Check, Bank Transfer…"
                    text: root.edit.mode
                    locked: root.locked
                    onEdited: text => root.edit.setField("mode", text)
                }
                RecordLabeledField {
                    width: fieldsRow.shared
                    label: "Reference"
                    prompt: "Up to 100 characters"
                    text: root.edit.reference
                    locked: root.locked
                    onEdited: text => root.edit.setField("reference", text)
                }
            }

            RecordLongField {
                objectName: "paymentEditNotes"
                width: parent.width
                label: "Notes"
                mostLines: 5
                text: root.edit.notes
                locked: root.locked
                onEdited: text => root.edit.setField("notes", text)
            }

            PaymentApplicationsList {
                objectName: "paymentApplications"
                visible: root.edit.hasOriginal
                width: parent.width
                edit: root.edit
                locked: root.locked
            }
        }

        Row {
            objectName: "paymentEditAmounts"
            visible: root.edit.hasOriginal
            width: parent.width
            spacing: 14
            ThemeText {
                objectName: "paymentEditAmount"
                anchors.verticalCenter: parent.verticalCenter
                size: 12
                weight: "medium"
                text: root.edit.amountText
            }
            ThemeText {
                objectName: "paymentEditUnused"
                anchors.verticalCenter: parent.verticalCenter
                visible: text !== ""
                size: 12
                weight: "medium"
                text: root.edit.unusedText
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                size: 11
                color: Theme.colors.secondaryText
                text: "The amount received isn't changed here."
            }
        }

        ThemeText {
            objectName: "paymentEditProblem"
            visible: root.edit.hasOriginal && root.edit.hasChanges && root.edit.firstProblem !== ""
            width: parent.width
            size: 11.5
            color: Theme.colors.warning
            wrapMode: Text.Wrap
            text: root.edit.firstProblem
        }

        TextEdit {
            objectName: "paymentEditMessage"
            visible: root.edit.message !== ""
            width: parent.width
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            color: Theme.colors.warning
            font: (Theme.revision, Theme.fontOf(12, "", ""))
            text: root.edit.message
        }

        Row {
            objectName: "paymentEditResult"
            visible: root.edit.result !== ""
            width: parent.width
            spacing: 6
            SymbolIcon {
                id: resultSymbol
                name: "checkmark.circle"
                size: 13
                color: Theme.colors.secondaryText
            }
            TextEdit {
                id: resultText
                width: parent.width - resultSymbol.width - 6
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                color: Theme.colors.secondaryText
                font: (Theme.revision, Theme.fontOf(12, "", ""))
                text: root.edit.result
            }
        }

        AmountConfirmationView {
            objectName: "paymentAmountConfirmation"
            visible: root.confirming
            width: parent.width
            height: visible ? implicitHeight : 0
            confirmation: root.edit.amountConfirmation
            totalLabel: "Total applied"
            note: "Nothing is saved until you confirm. The payment itself and its amount stay as they are."
        }

        Item {
            objectName: "paymentConfirmFooter"
            visible: root.confirming
            width: parent.width
            height: visible ? Math.max(backButton.implicitHeight, confirmButton.implicitHeight) : 0
            SecondaryButton {
                id: backButton
                objectName: "paymentEditBack"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Back to editing"
                onClicked: root.edit.cancelConfirmation()
            }
            PrimaryButton {
                id: confirmButton
                objectName: "paymentEditConfirm"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Confirm amounts and save"
                onClicked: root.edit.confirmSave()
            }
        }

        ThemeText {
            objectName: "paymentEditSavedNote"
            visible: !root.confirming && !root.edit.isDemo
            width: parent.width
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Saved in Zoho Books by the Planwright with one update of this payment. Tarnel never records or deletes a payment, or changes its amount."
        }

        Item {
            objectName: "paymentEditFooter"
            visible: !root.confirming
            width: parent.width
            height: visible ? Math.max(closeButton.implicitHeight, saveButton.implicitHeight) : 0
            SecondaryButton {
                id: closeButton
                objectName: "paymentEditClose"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.edit.result !== "" && !root.edit.hasChanges ? "Done" : "Cancel"
                enabled: !root.edit.isSaving
                onClicked: root.edit.close()
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SecondaryButton {
                    id: reopenButton
                    objectName: "paymentEditReopen"
                    visible: root.showsReopen
                    text: "Reopen"
                    onClicked: root.edit.reopen()
                    HelpTip {
                        text: "Read the payment from Zoho again. Changes that weren't saved are dropped."
                        visible: reopenButton.hovered
                    }
                }
                PrimaryButton {
                    id: saveButton
                    objectName: "paymentEditSave"
                    text: root.edit.isSaving ? "Saving…" : "Save"
                    enabled: root.edit.canSave
                    onClicked: root.edit.save()
                    HelpTip {
                        text: "Save in Zoho Books · " + PanelLabels.key("⌘↩")
                        visible: saveButton.hovered
                    }
                }
            }
        }
    }
}
