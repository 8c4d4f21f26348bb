import QtQuick
import QtQuick.Templates as T
import Tarnel

// The sheet in which the staff edit one Zoho Books customer: a view over the customer edit model.
// Every text and every enabled state follows the model, and every button calls one of its
// operations. While a save runs, nothing closes the sheet.
ModalSheet {
    id: root

    required property CustomerEditModel edit

    // The blocker row's way to the settings; the pane closes the editor first.
    signal settingsRequested()

    // The form takes no input while this holds; it still scrolls.
    readonly property bool locked: !edit.hasOriginal || edit.isSaving || edit.needsReopen || edit.blocker !== ""
    readonly property bool showsReopen: edit.needsReopen || (!edit.hasOriginal && !edit.isLoading && edit.blocker === "")

    defaultKeys: KeyRules.CtrlReturn
    onDefaultAction: root.edit.save()

    open: edit.isOpen
    firstField: nameField.field
    sheetWidth: 560
    sheetHeight: sheetColumn.implicitHeight + 48
    onDismissed: {
        if (!root.edit.isSaving)
            root.edit.close()
    }

    // A label over a one-line field of the form.
    component LabeledField: Column {
        id: labeled
        required property CustomerEditModel model
        required property string label
        required property string key
        property string value
        property string prompt
        property bool locked
        property string spoken: label
        readonly property Item field: input

        spacing: 4

        ThemeText {
            size: 11.5
            weight: "medium"
            color: Theme.colors.secondaryText
            text: labeled.label
        }
        ThemedField {
            id: input
            objectName: "field_" + labeled.spoken
            width: labeled.width
            enabled: !labeled.locked
            text: labeled.value
            placeholderText: labeled.prompt
            Accessible.name: labeled.spoken
            onTextEdited: labeled.model.setField(labeled.key, text)
        }
    }

    // One line of an address block.
    component AddressLine: Column {
        id: line
        required property CustomerEditModel model
        required property string side
        required property string title
        required property string label
        required property string key
        property bool locked
        readonly property string spoken: title + " " + label.toLowerCase()
        readonly property var address: side === "billing" ? model.billing : model.shipping
        readonly property bool filling: side === "billing" ? model.fillingBilling : model.fillingShipping

        spacing: 4

        ThemeText {
            size: 11.5
            weight: "medium"
            color: Theme.colors.secondaryText
            text: line.label
        }
        ThemedField {
            objectName: "field_" + line.spoken
            width: line.width
            // A fill from a picked place owns every line but the attention line.
            enabled: !line.locked && (line.key === "attention" || !line.filling)
            text: line.address[line.key] || ""
            Accessible.name: line.spoken
            onTextEdited: line.model.setAddressField(line.side, line.key, text)
        }
    }

    component AddressBlock: Column {
        id: block
        required property CustomerEditModel model
        required property string side
        required property string title
        property bool locked
        readonly property var address: side === "billing" ? model.billing : model.shipping

        spacing: 8

        SectionLabel {
            label: block.title
            color: Theme.colors.secondaryText
        }
        AddressLine {
            width: block.width
            model: block.model; side: block.side; title: block.title; locked: block.locked
            label: "Attention"; key: "attention"
        }
        Column {
            width: block.width
            spacing: 4
            ThemeText {
                size: 11.5
                weight: "medium"
                color: Theme.colors.secondaryText
                text: "Street"
            }
            StreetAddressField {
                objectName: "street_" + block.side
                width: block.width
                enabled: !block.locked
                suggester: block.model.addresses
                text: block.address.address || ""
                label: block.title + " street"
                field: block.side
                onEdited: text => block.model.typeStreet(block.side, text)
                onPicked: row => block.model.pickSuggestion(block.side, row)
            }
        }
        AddressLine {
            width: block.width
            model: block.model; side: block.side; title: block.title; locked: block.locked
            label: "Street line 2"; key: "street2"
        }
        Row {
            width: block.width
            spacing: 10
            AddressLine {
                width: block.width - 2 * 110 - 2 * 10
                model: block.model; side: block.side; title: block.title; locked: block.locked
                label: "City"; key: "city"
            }
            AddressLine {
                width: 110
                model: block.model; side: block.side; title: block.title; locked: block.locked
                label: "State"; key: "state"
            }
            AddressLine {
                width: 110
                model: block.model; side: block.side; title: block.title; locked: block.locked
                label: "ZIP code"; key: "zip"
            }
        }
        AddressLine {
            width: block.width
            model: block.model; side: block.side; title: block.title; locked: block.locked
            label: "Country"; key: "country"
        }
    }

    // Text that can be selected and copied, in the warning colour or the secondary one.
    component SelectableNote: TextEdit {
        property real points: 12
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        font: (Theme.revision, Theme.fontOf(points, "", ""))
        color: Theme.colors.warning
        selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
        selectedTextColor: Theme.colors.text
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
        objectName: "customerEditColumn"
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
                    text: "Edit customer"
                    size: 20
                    weight: "semibold"
                }
                ThemeText {
                    objectName: "customerEditTitle"
                    width: parent.width
                    size: 12
                    color: Theme.colors.secondaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: root.edit.title
                }
            }
            Spinner {
                id: busy
                objectName: "customerEditBusy"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.edit.isLoading || root.edit.isSaving
            }
        }

        ThemeText {
            objectName: "customerEditCaption"
            visible: root.edit.crmCaption !== ""
            width: parent.width
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: root.edit.crmCaption
        }

        Item {
            objectName: "customerEditBlocker"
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
                onClicked: root.settingsRequested()
            }
        }

        Flickable {
            id: formArea
            objectName: "customerEditForm"
            width: parent.width
            height: Math.min(form.implicitHeight, 460, Math.max(120, root.formRoom))
            contentWidth: width
            contentHeight: form.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            T.ScrollBar.vertical: ThemedScrollBar { objectName: "customerEditScrollBar" }

            Column {
                id: form
                width: formArea.width - 10
                spacing: 12

                Row {
                    width: form.width
                    spacing: 10
                    LabeledField {
                        id: nameField
                        width: (form.width - 10) / 2
                        model: root.edit; locked: root.locked
                        label: "Display name"; key: "name"; value: root.edit.name
                        prompt: "Shown on quotes and invoices"
                    }
                    LabeledField {
                        width: (form.width - 10) / 2
                        model: root.edit; locked: root.locked
                        label: "Company"; key: "company"; value: root.edit.company
                    }
                }
                SectionLabel {
                    label: "Primary contact"
                    color: Theme.colors.secondaryText
                }
                Row {
                    width: form.width
                    spacing: 10
                    LabeledField {
                        width: (form.width - 10) / 2
                        model: root.edit; locked: root.locked
                        label: "First name"; key: "firstName"; value: root.edit.firstName
                    }
                    LabeledField {
                        width: (form.width - 10) / 2
                        model: root.edit; locked: root.locked
                        label: "Last name"; key: "lastName"; value: root.edit.lastName
                    }
                }
                Row {
                    width: form.width
                    spacing: 10
                    LabeledField {
                        width: (form.width - 10) / 2
                        model: root.edit; locked: root.locked
                        label: "Email"; key: "email"; value: root.edit.email
                        prompt: "name@example.com"
                    }
                    LabeledField {
                        width: (form.width - 10) / 2
                        model: root.edit; locked: root.locked
                        label: "Phone"; key: "phone"; value: root.edit.phone
                    }
                }
                LabeledField {
                    visible: root.edit.hasMobile
                    width: (form.width - 10) / 2
                    model: root.edit; locked: root.locked
                    label: "Mobile"; key: "mobile"; value: root.edit.mobile
                }
                AddressBlock {
                    width: form.width
                    model: root.edit; locked: root.locked
                    side: "billing"; title: "Billing address"
                }
                ThemedCheckbox {
                    objectName: "sameAsBilling"
                    enabled: !root.locked
                    text: "Shipping address is the same as billing"
                    font: (Theme.revision, Theme.fontOf(12, "", ""))
                    checked: root.edit.shippingSameAsBilling
                    onToggled: root.edit.shippingSameAsBilling = checked
                }
                AddressBlock {
                    visible: !root.edit.shippingSameAsBilling
                    width: form.width
                    model: root.edit; locked: root.locked
                    side: "shipping"; title: "Shipping address"
                }
            }
        }

        ThemeText {
            objectName: "customerEditProblem"
            visible: root.edit.hasChanges && root.edit.firstProblem !== ""
            width: parent.width
            size: 11.5
            color: Theme.colors.warning
            wrapMode: Text.Wrap
            text: root.edit.firstProblem
        }

        SelectableNote {
            objectName: "customerEditMessage"
            visible: root.edit.message !== ""
            width: parent.width
            text: root.edit.message
        }

        Row {
            objectName: "customerEditResult"
            visible: root.edit.hasResult
            width: parent.width
            spacing: 6
            SwapSymbol {
                id: resultSymbol
                size: 14
                systemName: root.edit.resultPartial ? "exclamationmark.triangle" : "checkmark.circle"
                color: root.edit.resultPartial ? Theme.colors.warning : Theme.colors.secondaryText
            }
            SelectableNote {
                width: parent.width - resultSymbol.width - 6
                color: root.edit.resultPartial ? Theme.colors.warning : Theme.colors.secondaryText
                text: root.edit.resultMessage
            }
        }

        ThemeText {
            objectName: "customerEditExplanation"
            visible: !root.edit.isDemo
            width: parent.width
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Saved in Zoho Books for your Books organization. The Planwright updates the linked Zoho CRM account, primary contact, and deals named after the customer."
        }

        Item {
            width: parent.width
            height: Math.max(closeButton.implicitHeight, saveButton.implicitHeight)

            SecondaryButton {
                id: closeButton
                objectName: "customerEditClose"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.edit.hasResult && !root.edit.hasChanges ? "Done" : "Cancel"
                enabled: !root.edit.isSaving
                onClicked: root.edit.close()
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SecondaryButton {
                    id: reopenButton
                    objectName: "customerEditReopen"
                    visible: root.showsReopen
                    text: "Reopen"
                    onClicked: root.edit.reopen()
                    HelpTip {
                        text: "Read the customer from Zoho again. Changes that weren't saved are dropped."
                        visible: reopenButton.hovered
                    }
                }
                PrimaryButton {
                    id: saveButton
                    objectName: "customerEditSave"
                    text: root.edit.isSaving ? "Saving…" : "Save"
                    enabled: root.edit.canSave
                    onClicked: root.edit.save()
                    HelpTip {
                        text: "Save in Zoho Books and the linked Zoho CRM records · Ctrl+Return"
                        visible: saveButton.hovered
                    }
                }
            }
        }
    }
}
