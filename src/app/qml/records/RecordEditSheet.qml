import QtQuick
import QtQuick.Templates as T
import Tarnel

// The sheet in which the staff edit one Zoho Books quote, sales order, invoice, retainer invoice
// or credit note: a view over the record editor. Every text and enabled state follows the model,
// every button calls one of its operations. The form takes no input while the record is missing,
// not editable, blocked, being saved, waiting for a reopen or for the amounts to be confirmed;
// while a save runs nothing closes the sheet.
ModalSheet {
    id: root

    required property RecordEditModel edit
    required property AppModel model

    // The blocker row's way to the settings; the presenter closes the editor first.
    signal settingsRequested()

    readonly property var kind: edit.kindFacts
    readonly property var record: edit.record
    readonly property var fields: edit.fields
    readonly property bool confirming: edit.hasConfirmation
    readonly property bool dealChanging: edit.deal.isChanging
    readonly property bool locked: !edit.hasOriginal || !edit.editable || edit.isSaving || edit.needsReopen
                                   || edit.blocker !== "" || confirming
    readonly property string currency: edit.hasOriginal ? (record.currency || "") : ""
    readonly property bool showsReopen: edit.needsReopen
                                        || (!edit.hasOriginal && !edit.isLoading && edit.blocker === "")

    // Ctrl+Return saves; while the amounts are confirmed, Return (or Ctrl+Return) confirms them.
    defaultKeys: confirming ? KeyRules.AnyReturn : KeyRules.CtrlReturn
    onDefaultAction: if (root.confirming) root.edit.confirmSave(); else if (root.edit.canSave) root.edit.save()

    // The confirmation comes up with the keys on its default button; they go back as it ends.
    asking: confirming
    questionFirst: confirmButton

    // The confirmation takes its room from the form's view, whose foot it would cut: the field the
    // keys were in (twelve lines of notes just typed) is kept in sight, read-only, rather than pushed
    // out below. The keys move to the question a moment later, so the field is still known here.
    onConfirmingChanged: {
        if (!confirming)
            return
        const typedIn = root.fieldOf(formArea.Window.activeFocusItem)
        Qt.callLater(() => formReveal.reveal(typedIn))  // qmllint disable type
    }

    // The item of the form to keep in sight for the item with the keys: a multi-line field's box
    // (its editor is taller than the box once it scrolls), else the item itself; none outside the form.
    function fieldOf(item: Item): Item {
        for (let each = item; each; each = each.parent) {
            if (each === form)
                return item
            if (each["box"] instanceof Item)
                return each["box"]
        }
        return null
    }

    open: edit.isOpen
    firstField: referenceField.field
    // Each opening starts at the top of the form with no item search open, not where the last
    // record was left: the sheet is kept from one opening to the next.
    onOpenChanged: {
        if (!open)
            return
        formArea.contentY = 0
        lineEditor.closeSearch()
    }
    sheetWidth: 720
    sheetHeight: sheetColumn.implicitHeight + 48
    onDismissed: {
        if (root.confirming)
            root.edit.cancelConfirmation()
        else if (!root.edit.isBusy)
            root.edit.close()
    }

    // A fixed fact of the record: its label above its value, "None" when it has none.
    component Fact: Column {
        id: fact
        property string label
        property string value
        spacing: 2
        ThemeText {
            size: 11
            weight: "medium"
            color: Theme.colors.secondaryText
            text: fact.label
        }
        SelectableNote {
            color: Theme.colors.text
            text: fact.value
        }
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
        objectName: "recordEditColumn"
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12

        // Header: the title with the status, the number and customer, and the busy spinner.
        Item {
            width: parent.width
            height: Math.max(header.implicitHeight, busy.height)
            Column {
                id: header
                width: parent.width - busy.width - 8
                spacing: 4
                Row {
                    spacing: 8
                    ThemeText {
                        objectName: "recordEditTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.edit.title
                        size: 20
                        weight: "semibold"
                    }
                    RecordStatusBadge {
                        objectName: "recordStatusBadge"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.edit.hasOriginal
                        status: root.record.status || ""
                        label: root.record.statusLabel || ""
                    }
                }
                ThemeText {
                    objectName: "recordEditSubtitle"
                    width: parent.width
                    size: 12
                    color: Theme.colors.secondaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: [root.edit.number, root.edit.hasOriginal ? (root.record.customerName || "") : ""]
                          .filter(part => part !== "").join(" · ")
                }
            }
            Spinner {
                id: busy
                objectName: "recordEditBusy"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.edit.isLoading || root.edit.isSaving
            }
        }

        ThemeText {
            objectName: "recordEditDemoNote"
            visible: root.edit.isDemo
            width: parent.width
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Fictional demo " + root.kind.noun
                  + ". Changes stay in Tarnel on this computer; nothing is sent to Zoho Books."
        }

        Item {
            objectName: "recordEditBlocker"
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
                objectName: "recordEditSettings"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                small: true
                text: "Settings"
                enabled: !root.edit.isSaving && !root.dealChanging
                onClicked: root.settingsRequested()
            }
        }

        Row {
            objectName: "recordEditLock"
            visible: root.edit.hasOriginal && root.record.editable === false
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
                text: root.record.lockNotice || ""
            }
        }

        Flickable {
            id: formArea
            objectName: "recordEditForm"
            width: parent.width
            height: Math.min(form.implicitHeight, 520, Math.max(120, root.formRoom))
            contentWidth: width
            contentHeight: form.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            T.ScrollBar.vertical: ThemedScrollBar { objectName: "recordEditScrollBar" }

            // The field that takes the focus (by Tab, or as the editor opens) is scrolled into sight.
            FocusReveal {
                id: formReveal
                flickable: formArea
                content: form
            }

            Column {
                id: form
                width: formArea.width - 12
                spacing: 12

                // The deal card scrolls with the form, which would otherwise keep too little room.
                QuoteDealSection {
                    objectName: "recordDealSection"
                    visible: root.kind.raw === "quote" && root.edit.deal.isOpen
                    width: form.width
                    deal: root.edit.deal
                }

                Row {
                    id: headerFields
                    readonly property real dateWidth: root.kind.editsDate ? 150 + spacing : 0
                    readonly property real dueWidth: root.kind.hasDueDate ? 170 + spacing : 0
                    width: form.width
                    spacing: 10
                    RecordLabeledField {
                        id: referenceField
                        width: form.width - headerFields.dateWidth - headerFields.dueWidth
                        locked: root.locked
                        label: "Reference"
                        prompt: "Up to 50 characters"
                        text: root.fields.reference
                        onEdited: text => root.edit.setField("reference", text)
                    }
                    RecordLabeledField {
                        visible: root.kind.editsDate === true
                        width: 150
                        locked: root.locked
                        label: root.kind.title + " date"
                        prompt: "YYYY-MM-DD"
                        text: root.fields.date
                        onEdited: text => root.edit.setField("date", text)
                    }
                    RecordLabeledField {
                        visible: root.kind.hasDueDate === true
                        width: 170
                        locked: root.locked
                        label: root.kind.dueDateLabel
                        prompt: "YYYY-MM-DD"
                        text: root.fields.dueDate
                        onEdited: text => root.edit.setField("dueDate", text)
                    }
                }

                RecordSalespersonSection {
                    width: form.width
                    edit: root.edit
                    locked: root.locked
                }

                Column {
                    objectName: "recordFixedFacts"
                    visible: root.edit.hasOriginal
                    width: form.width
                    spacing: 4
                    Row {
                        spacing: 18
                        Fact { label: "Tax"; value: root.record.taxName || "None" }
                        Fact { label: "Location"; value: root.record.locationName || "None" }
                        Fact { label: "Price list"; value: root.record.priceListName || "None" }
                    }
                    ThemeText {
                        width: parent.width
                        size: 11
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                        text: "Tax, location and price list aren't changed here. New lines take the "
                              + root.kind.noun + "'s tax and location."
                    }
                }

                Column {
                    objectName: "recordLines"
                    width: form.width
                    spacing: 8
                    // The line editor: item lines, or a retainer invoice's amount lines, then the charges.
                    RecordLineEditor {
                        id: lineEditor
                        objectName: "recordLineEditor"
                        width: parent.width
                        model: root.model
                        edit: root.edit
                        locked: root.locked
                        charges: Component {
                            RecordChargesFields {
                                edit: root.edit // qmllint disable unqualified
                                currency: root.currency // qmllint disable unqualified
                                locked: root.locked // qmllint disable unqualified
                            }
                        }
                    }
                }

                RecordLongField {
                    width: form.width
                    locked: root.locked
                    label: "Notes"
                    text: root.fields.notes
                    onEdited: text => root.edit.setField("notes", text)
                }
                RecordLongField {
                    width: form.width
                    locked: root.locked
                    label: "Terms"
                    text: root.fields.terms
                    onEdited: text => root.edit.setField("terms", text)
                }
                RecordAddressEditor {
                    width: form.width
                    edit: root.edit
                    locked: root.locked
                    field: "billing"
                    title: "Billing address"
                }
                RecordAddressEditor {
                    visible: root.kind.hasShipping === true
                    width: form.width
                    edit: root.edit
                    locked: root.locked
                    field: "shipping"
                    title: "Shipping address"
                }
            }
        }

        Column {
            objectName: "recordTotals"
            visible: root.edit.hasOriginal
            width: parent.width
            spacing: 2
            Row {
                spacing: 14
                ThemeText {
                    objectName: "recordTotal"
                    size: 12
                    weight: "medium"
                    text: "Total " + (root.record.totalText || "")
                }
                ThemeText {
                    objectName: "recordBalance"
                    visible: root.record.hasBalance === true
                    size: 12
                    weight: "medium"
                    text: (root.record.balanceLabel || "") + " " + (root.record.balanceText || "")
                }
            }
            ThemeText {
                width: parent.width
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
                text: root.edit.isDemo ? "Worked out from quantity × rate in the demo."
                                       : "As Books has it. Books recalculates totals when the changes are saved."
            }
        }

        ThemeText {
            objectName: "recordEditProblem"
            visible: root.edit.hasOriginal && root.edit.hasChanges && root.edit.firstProblem !== ""
            width: parent.width
            size: 11.5
            color: Theme.colors.warning
            wrapMode: Text.Wrap
            text: root.edit.firstProblem
        }

        SelectableNote {
            objectName: "recordEditMessage"
            visible: root.edit.message !== ""
            width: parent.width
            text: root.edit.message
        }

        Row {
            objectName: "recordEditResult"
            visible: root.edit.result !== ""
            width: parent.width
            spacing: 6
            SymbolIcon {
                id: resultSymbol
                name: "checkmark.circle"
                size: 14
                color: Theme.colors.secondaryText
            }
            SelectableNote {
                width: parent.width - resultSymbol.width - 6
                color: Theme.colors.secondaryText
                text: root.edit.result
            }
        }

        ThemeText {
            objectName: "recordEditWhere"
            visible: !root.edit.isDemo
            width: parent.width
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Saved in Zoho Books for your Books organization by the Planwright. Removed lines are deleted from the "
                  + root.kind.noun + "."
        }

        // The amounts a save changes, listed before it is sent.
        AmountConfirmationView {
            objectName: "recordAmountConfirmation"
            visible: root.confirming
            width: parent.width
            height: visible ? implicitHeight : 0
            confirmation: root.edit.amountConfirmation
            totalLabel: "Subtotal before tax"
            note: "Zoho Books works out tax and the total when it saves. Nothing is saved until you confirm."
        }

        Item {
            objectName: "recordConfirmFooter"
            visible: root.confirming
            width: parent.width
            height: visible ? Math.max(backButton.implicitHeight, confirmButton.implicitHeight) : 0
            SecondaryButton {
                id: backButton
                objectName: "recordEditBack"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "Back to editing"
                onClicked: root.edit.cancelConfirmation()
            }
            PrimaryButton {
                id: confirmButton
                objectName: "recordEditConfirm"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Confirm amounts and save"
                onClicked: root.edit.confirmSave()
                HelpTip {
                    text: "Save these amounts in Zoho Books · " + PanelLabels.key("⌘↩")
                    visible: confirmButton.hovered
                }
            }
        }

        Item {
            objectName: "recordEditFooter"
            visible: !root.confirming
            width: parent.width
            height: visible ? Math.max(closeButton.implicitHeight, saveButton.implicitHeight) : 0

            SecondaryButton {
                id: closeButton
                objectName: "recordEditClose"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.edit.result !== "" && (!root.edit.hasOriginal || !root.edit.hasChanges) ? "Done" : "Cancel"
                enabled: !root.edit.isSaving && !root.dealChanging
                onClicked: root.edit.close()
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SecondaryButton {
                    id: reopenButton
                    objectName: "recordEditReopen"
                    visible: root.showsReopen
                    text: "Reopen"
                    onClicked: root.edit.reopen()
                    HelpTip {
                        text: "Read the " + root.kind.noun
                              + " from Zoho again. Changes that weren't saved are dropped."
                        visible: reopenButton.hovered
                    }
                }
                PrimaryButton {
                    id: saveButton
                    objectName: "recordEditSave"
                    text: root.edit.isSaving ? "Saving…" : "Save"
                    enabled: root.edit.canSave
                    onClicked: root.edit.save()
                    HelpTip {
                        text: (root.kind.isMoney ? "Review the amounts, then save in Zoho Books · "
                                                 : "Save in Zoho Books · ") + PanelLabels.key("⌘↩")
                        visible: saveButton.hovered
                    }
                }
            }
        }
    }
}
