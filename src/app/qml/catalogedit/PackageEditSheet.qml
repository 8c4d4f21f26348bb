pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarnel

// The sheet in which the staff change one Zoho Inventory package: its own date and notes while it
// has not shipped, and its shipment's date, carrier, tracking number and notes once it has; the
// packed lines are listed, read-only. A view over the package editor, twin of the item sheet.
ModalSheet {
    id: root

    required property PackageEditModel edit

    // The blocker row's way to the settings; the presenter closes the editor first.
    signal settingsRequested()

    defaultKeys: KeyRules.CtrlReturn
    onDefaultAction: if (root.edit.canSave) root.edit.save()

    open: edit.isOpen
    // A shipped package's own details are frozen: its shipment's come first then.
    firstField: edit.detailsFrozen ? shipmentDateField.field : dateField.field
    sheetWidth: 600
    sheetHeight: sheetColumn.implicitHeight + 48
    onDismissed: {
        if (!root.edit.isSaving)
            root.edit.close()
    }

    Column {
        id: sheetColumn
        objectName: "packageEditColumn"
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12

        EditSheetHeader {
            width: parent.width
            title: "Edit package"
            subtitle: root.edit.subtitle
            busy: root.edit.isLoading || root.edit.isSaving
            demoNotice: root.edit.isDemo ? root.edit.demoNoticeText : ""
            blocker: root.edit.blocker
            locked: root.edit.locked
            settingsEnabled: !root.edit.isSaving
            onSettingsRequested: root.settingsRequested()
        }

        Flickable {
            id: scroller
            objectName: "packageEditScroll"
            width: parent.width
            height: Math.min(form.implicitHeight, 460)
            contentWidth: width
            contentHeight: form.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: ThemedScrollBar {}

            Column {
                id: form
                objectName: "packageEditForm"
                width: scroller.width
                spacing: 12

                EditField {
                    id: dateField
                    width: 170
                    label: "Package date"
                    prompt: "YYYY-MM-DD"
                    text: root.edit.date
                    locked: root.edit.fieldsLocked || root.edit.detailsFrozen
                    onEdited: text => root.edit.date = text
                }
                EditField {
                    width: parent.width
                    label: "Package notes"
                    multiline: true
                    text: root.edit.notes
                    locked: root.edit.fieldsLocked || root.edit.detailsFrozen
                    onEdited: text => root.edit.notes = text
                }
                ThemeText {
                    objectName: "packageEditFrozenNote"
                    visible: root.edit.detailsFrozen
                    width: parent.width
                    size: 11
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                    text: "Zoho doesn't change a shipped package's own date and notes; its shipment's details can be changed below."
                }
                ThemeText {
                    objectName: "packageEditNotShipped"
                    visible: root.edit.isLoaded && !root.edit.hasShipment
                    width: parent.width
                    size: 11
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                    text: "Not shipped yet. Shipment details can be edited here once Zoho has a shipment for this package."
                }
                SectionLabel {
                    objectName: "packageEditShipmentLabel"
                    visible: root.edit.hasShipment
                    label: root.edit.shipmentLabel
                }
                Row {
                    visible: root.edit.hasShipment
                    width: parent.width
                    spacing: 10
                    EditField {
                        id: shipmentDateField
                        width: 170
                        label: "Shipment date"
                        prompt: "YYYY-MM-DD"
                        text: root.edit.shipmentDate
                        locked: root.edit.fieldsLocked
                        onEdited: text => root.edit.shipmentDate = text
                    }
                    EditField {
                        width: (parent.width - 170 - 20) / 2
                        label: "Carrier"
                        text: root.edit.carrier
                        locked: root.edit.fieldsLocked
                        onEdited: text => root.edit.carrier = text
                    }
                    EditField {
                        width: (parent.width - 170 - 20) / 2
                        label: "Tracking number"
                        text: root.edit.trackingNumber
                        locked: root.edit.fieldsLocked
                        onEdited: text => root.edit.trackingNumber = text
                    }
                }
                EditField {
                    visible: root.edit.hasShipment
                    width: parent.width
                    label: "Shipment notes"
                    multiline: true
                    text: root.edit.shipmentNotes
                    locked: root.edit.fieldsLocked
                    onEdited: text => root.edit.shipmentNotes = text
                }
                Column {
                    objectName: "packageEditLines"
                    visible: root.edit.lines.length > 0
                    width: parent.width
                    spacing: 6
                    SectionLabel {
                        label: "Packed items"
                    }
                    Repeater {
                        model: root.edit.lines
                        delegate: Item {
                            id: lineRow
                            required property var modelData
                            width: parent.width
                            height: Math.max(lineSku.implicitHeight, lineName.implicitHeight)
                            ThemeText {
                                id: lineSku
                                width: 140
                                anchors.verticalCenter: parent.verticalCenter
                                size: 11.5
                                design: "monospaced"
                                elide: Text.ElideRight
                                text: lineRow.modelData.sku
                            }
                            ThemeText {
                                id: lineName
                                x: 148
                                width: parent.width - 148 - lineQuantity.width - 8
                                anchors.verticalCenter: parent.verticalCenter
                                size: 12
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                text: lineRow.modelData.name
                            }
                            ThemeText {
                                id: lineQuantity
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                size: 12
                                color: Theme.colors.secondaryText
                                text: lineRow.modelData.quantity
                            }
                        }
                    }
                    ThemeText {
                        width: parent.width
                        size: 11
                        color: Theme.colors.secondaryText
                        text: "Packed items aren't changed here."
                    }
                }
            }
        }

        EditSheetFooter {
            width: parent.width
            noun: "package"
            isDemo: root.edit.isDemo
            hasChanges: root.edit.hasChanges
            problem: root.edit.problem
            message: root.edit.message
            result: root.edit.result
            isSaving: root.edit.isSaving
            showsReopen: root.edit.showsReopen
            canSave: root.edit.canSave
            onCloseRequested: root.edit.close()
            onReopenRequested: root.edit.reopen()
            onSaveRequested: root.edit.save()
        }
    }
}
