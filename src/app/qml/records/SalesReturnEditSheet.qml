pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarnel

// The sheet in which the staff correct one sales return that Zoho Inventory holds: its number,
// date and reason, what each line returns, and the date, notes and received quantities of each
// receipt; a view over the sales return editor. Lines and receipts are never added or removed.
// The form takes no input while the return is missing, not editable, blocked, being saved, waiting
// for a reopen or for the changes to be confirmed; while a save runs nothing closes the sheet.
ModalSheet {
    id: root

    required property SalesReturnEditModel edit

    // The Settings buttons' way to the settings; the presenter closes the editor first.
    signal settingsRequested()

    readonly property bool confirming: edit.hasConfirmation
    readonly property bool locked: !edit.hasOriginal || !edit.editable || edit.isSaving || edit.needsReopen
                                   || edit.blocker !== "" || confirming
    readonly property bool showsReopen: edit.needsReopen
                                        || (!edit.hasOriginal && !edit.isLoading && edit.blocker === "")
    readonly property var receipts: edit.receiptRows
    // What a card still on screen shows for a moment after its receipt went (as the editor closes).
    readonly property var noReceipt: ({receiptID: "", label: "", date: "", notes: "", lines: []})

    // Ctrl+Return saves; while the amounts are confirmed, Return (or Ctrl+Return) confirms them.
    defaultKeys: confirming ? KeyRules.AnyReturn : KeyRules.CtrlReturn
    onDefaultAction: if (root.confirming) root.edit.confirmSave(); else if (root.edit.canSave) root.edit.save()

    // The confirmation comes up with the keys on its default button; they go back as it ends.
    asking: confirming
    questionFirst: confirmButton

    open: edit.isOpen
    firstField: numberField.field
    // Each opening starts at the top of the form.
    onOpenChanged: if (open) formArea.contentY = 0
    sheetWidth: 660
    sheetHeight: sheetColumn.implicitHeight + 48
    onDismissed: {
        if (root.confirming)
            root.edit.cancelConfirmation()
        else if (!root.edit.isSaving)
            root.edit.close()
    }

    // What the window leaves the form once the sheet's other parts and margins are placed.
    readonly property real formRoom: {
        let others = 48
        const parts = sheetColumn.children
        for (let index = 0; index < parts.length; ++index) {
            const child = parts[index]
            if (child !== formArea && child.visible)
                others += child.height + sheetColumn.spacing
        }
        return root.room - others
    }

    Column {
        id: sheetColumn
        objectName: "salesReturnEditColumn"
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
                    objectName: "salesReturnEditTitle"
                    text: "Edit sales return"
                    size: 20
                    weight: "semibold"
                }
                ThemeText {
                    objectName: "salesReturnEditSubtitle"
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
            objectName: "salesReturnEditDemoNote"
            visible: root.edit.isDemo
            width: parent.width
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Fictional demo return. Changes stay in Tarnel on this computer; nothing is sent to Zoho Inventory."
        }

        Item {
            objectName: "salesReturnEditBlocker"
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
                objectName: "salesReturnEditSettings"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                small: true
                text: "Settings"
                onClicked: root.settingsRequested()
            }
        }

        Row {
            objectName: "salesReturnEditLock"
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

        Flickable {
            id: formArea
            objectName: "salesReturnEditForm"
            width: parent.width
            height: Math.min(form.implicitHeight, 440, Math.max(120, root.formRoom))
            contentWidth: width
            contentHeight: form.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            T.ScrollBar.vertical: ThemedScrollBar {}

            // The field that takes the focus (by Tab, or as the editor opens) is scrolled into sight.
            FocusReveal {
                flickable: formArea
                content: form
            }

            Column {
                id: form
                width: formArea.width - 12
                spacing: 12

                Row {
                    spacing: 10
                    RecordLabeledField {
                        id: numberField
                        width: 170
                        label: "Return number"
                        text: root.edit.formNumber
                        locked: root.locked
                        onEdited: text => root.edit.setField("number", text)
                    }
                    RecordLabeledField {
                        width: 150
                        label: "Return date"
                        prompt: "YYYY-MM-DD"
                        text: root.edit.date
                        locked: root.locked
                        onEdited: text => root.edit.setField("date", text)
                    }
                }

                RecordLongField {
                    width: form.width
                    label: "Reason"
                    mostLines: 4
                    text: root.edit.reason
                    locked: root.locked
                    onEdited: text => root.edit.setField("reason", text)
                }

                SalesReturnLinesSection {
                    objectName: "salesReturnLines"
                    visible: root.edit.hasOriginal
                    width: form.width
                    edit: root.edit
                    locked: root.locked
                }

                // Nothing at all for a return without receipts.
                Column {
                    id: receiptsSection
                    objectName: "salesReturnReceipts"
                    readonly property bool receiptsLocked: root.edit.receiptsLocked !== ""
                    visible: root.edit.hasOriginal && root.receipts.length > 0
                    width: form.width
                    spacing: 8

                    SectionLabel {
                        label: "Return receipts"
                    }
                    Item {
                        objectName: "salesReturnReceiptsLock"
                        visible: receiptsSection.receiptsLocked
                        width: parent.width
                        height: visible ? Math.max(receiptsLockText.implicitHeight, receiptsSettings.height) : 0
                        SymbolIcon {
                            id: receiptsLockSymbol
                            y: 1
                            name: "lock"
                            size: 12
                            color: Theme.colors.secondaryText
                        }
                        ThemeText {
                            id: receiptsLockText
                            x: receiptsLockSymbol.width + 6
                            width: parent.width - x - (receiptsSettings.visible ? receiptsSettings.width + 10 : 0)
                            size: 11.5
                            color: Theme.colors.secondaryText
                            wrapMode: Text.Wrap
                            text: root.edit.receiptsLocked
                        }
                        SecondaryButton {
                            id: receiptsSettings
                            objectName: "salesReturnReceiptsSettings"
                            anchors.right: parent.right
                            visible: root.edit.receiptsNeedSignIn
                            small: true
                            text: "Settings"
                            enabled: !root.locked
                            onClicked: root.settingsRequested()
                        }
                    }
                    ThemeText {
                        visible: !receiptsSection.receiptsLocked
                        width: parent.width
                        size: 11
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                        text: "A corrected receipt is deleted in Zoho Inventory and recorded again, and may get a new number."
                    }
                    // By count, so that typing in a card's field does not make the cards anew.
                    Repeater {
                        model: root.receipts.length
                        delegate: SalesReturnReceiptCard {
                            required property int index
                            objectName: "salesReturnReceipt"
                            width: receiptsSection.width
                            height: implicitHeight
                            edit: root.edit
                            receipt: root.receipts[index] ?? root.noReceipt
                            locked: root.locked || receiptsSection.receiptsLocked
                        }
                    }
                }
            }
        }

        ThemeText {
            objectName: "salesReturnEditProblem"
            visible: root.edit.firstProblem !== ""
            width: parent.width
            size: 11.5
            color: Theme.colors.warning
            wrapMode: Text.Wrap
            text: root.edit.firstProblem
        }

        SelectableNote {
            objectName: "salesReturnEditMessage"
            visible: root.edit.message !== ""
            width: parent.width
            text: root.edit.message
        }

        Row {
            objectName: "salesReturnEditResult"
            visible: root.edit.result !== ""
            width: parent.width
            spacing: 6
            SymbolIcon {
                id: resultSymbol
                y: 1
                name: "checkmark.circle"
                size: 13
                color: Theme.colors.secondaryText
            }
            SelectableNote {
                objectName: "salesReturnEditResultText"
                width: parent.width - resultSymbol.width - 6
                color: Theme.colors.secondaryText
                text: root.edit.result
            }
        }

        AmountConfirmationView {
            objectName: "salesReturnAmountConfirmation"
            visible: root.confirming && root.edit.confirmsAmounts
            width: parent.width
            height: visible ? implicitHeight : 0
            confirmation: root.edit.amountConfirmation
            totalLabel: "Returned lines come to"
            note: "Changing what is returned changes what the customer is owed. Nothing is saved until you confirm."
        }

        Row {
            objectName: "salesReturnReceiptWarning"
            visible: root.confirming && root.edit.receiptWarning !== ""
            width: parent.width
            spacing: 6
            SymbolIcon {
                id: warningSymbol
                y: 1
                name: "exclamationmark.triangle"
                size: 13
                color: Theme.colors.warning
            }
            ThemeText {
                width: parent.width - warningSymbol.width - 6
                size: 12
                color: Theme.colors.warning
                wrapMode: Text.Wrap
                text: root.edit.receiptWarning
            }
        }

        Item {
            objectName: "salesReturnConfirmFooter"
            visible: root.confirming
            width: parent.width
            height: visible ? Math.max(backButton.implicitHeight, confirmButton.implicitHeight) : 0
            SecondaryButton {
                id: backButton
                objectName: "salesReturnEditBack"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Back to editing"
                onClicked: root.edit.cancelConfirmation()
            }
            PrimaryButton {
                id: confirmButton
                objectName: "salesReturnEditConfirm"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Confirm and save"
                onClicked: root.edit.confirmSave()
                HelpTip {
                    text: "Save these changes in Zoho Inventory · " + PanelLabels.key("⌘↩")
                    visible: confirmButton.hovered
                }
            }
        }

        ThemeText {
            objectName: "salesReturnEditFooterNote"
            visible: !root.confirming && !root.edit.isDemo
            width: parent.width
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Saved in Zoho Inventory by the Planwright. Tarnel never adds or removes a line or a receipt."
        }

        Item {
            objectName: "salesReturnEditFooter"
            visible: !root.confirming
            width: parent.width
            height: visible ? Math.max(closeButton.implicitHeight, saveButton.implicitHeight) : 0
            SecondaryButton {
                id: closeButton
                objectName: "salesReturnEditClose"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.edit.result !== "" && (!root.edit.hasOriginal || !root.edit.hasChanges) ? "Done" : "Cancel"
                enabled: !root.edit.isSaving
                onClicked: root.edit.close()
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SecondaryButton {
                    id: reopenButton
                    objectName: "salesReturnEditReopen"
                    visible: root.showsReopen
                    text: "Reopen"
                    onClicked: root.edit.reopen()
                    HelpTip {
                        text: "Read the sales return from Zoho again. Changes that weren't saved are dropped."
                        visible: reopenButton.hovered
                    }
                }
                PrimaryButton {
                    id: saveButton
                    objectName: "salesReturnEditSave"
                    text: root.edit.isSaving ? "Saving…" : "Save"
                    enabled: root.edit.canSave
                    onClicked: root.edit.save()
                    HelpTip {
                        text: "Review the changes, then save in Zoho Inventory · " + PanelLabels.key("⌘↩")
                        visible: saveButton.hovered
                    }
                }
            }
        }
    }
}
