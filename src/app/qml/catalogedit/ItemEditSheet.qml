pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarnel

// The sheet in which the staff change one Zoho Inventory item, plain or composite: its name, SKU,
// sales description, rate and purchase rate; a view over the item editor. The form takes no input
// while the item is missing, not editable, blocked, being saved or waiting for a reopen; while a
// save runs nothing closes the sheet.
ModalSheet {
    id: root

    required property ItemEditModel edit

    // The blocker row's way to the settings; the presenter closes the editor first.
    signal settingsRequested()

    defaultKeys: KeyRules.CtrlReturn
    onDefaultAction: if (root.edit.canSave) root.edit.save()

    open: edit.isOpen
    firstField: nameField.field
    sheetWidth: 560
    sheetHeight: sheetColumn.implicitHeight + 48
    onDismissed: {
        if (!root.edit.isSaving)
            root.edit.close()
    }

    Column {
        id: sheetColumn
        objectName: "itemEditColumn"
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12

        EditSheetHeader {
            width: parent.width
            title: root.edit.title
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
            objectName: "itemEditScroll"
            width: parent.width
            height: Math.min(form.implicitHeight, 460)
            contentWidth: width
            contentHeight: form.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: ThemedScrollBar {}

            Column {
                id: form
                objectName: "itemEditForm"
                width: scroller.width
                spacing: 12

                EditField {
                    id: nameField
                    width: parent.width
                    label: "Name"
                    text: root.edit.name
                    locked: root.edit.fieldsLocked
                    onEdited: text => root.edit.name = text
                }
                EditField {
                    width: parent.width
                    label: "SKU"
                    text: root.edit.sku
                    locked: root.edit.fieldsLocked
                    onEdited: text => root.edit.sku = text
                }
                Row {
                    objectName: "itemEditSkuNotice"
                    visible: root.edit.showsSkuNotice
                    width: parent.width
                    spacing: 6
                    SymbolIcon {
                        id: skuSymbol
                        name: "exclamationmark.triangle"
                        size: 12
                        color: Theme.colors.warning
                    }
                    ThemeText {
                        width: parent.width - skuSymbol.width - 6
                        size: 11.5
                        color: Theme.colors.warning
                        wrapMode: Text.Wrap
                        text: root.edit.skuNotice
                    }
                }
                EditField {
                    width: parent.width
                    label: "Sales description"
                    multiline: true
                    text: root.edit.description
                    locked: root.edit.fieldsLocked
                    onEdited: text => root.edit.description = text
                }
                Row {
                    spacing: 10
                    EditField {
                        width: 170
                        label: root.edit.rateLabel
                        text: root.edit.rate
                        locked: root.edit.fieldsLocked
                        onEdited: text => root.edit.rate = text
                    }
                    EditField {
                        objectName: "itemEditPurchaseRate"
                        visible: root.edit.hasPurchaseRate
                        width: 170
                        label: "Purchase rate"
                        text: root.edit.purchaseRate
                        locked: root.edit.fieldsLocked
                        onEdited: text => root.edit.purchaseRate = text
                    }
                }
                Row {
                    objectName: "itemEditRateNotice"
                    visible: root.edit.showsRateNotice
                    width: parent.width
                    spacing: 6
                    SymbolIcon {
                        id: rateSymbol
                        name: "info.circle"
                        size: 12
                        color: Theme.colors.secondaryText
                    }
                    ThemeText {
                        width: parent.width - rateSymbol.width - 6
                        size: 11.5
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                        text: root.edit.rateNotice
                    }
                }
                Column {
                    objectName: "itemEditComponents"
                    visible: root.edit.isComposite
                    width: parent.width
                    spacing: 6
                    SectionLabel {
                        label: "Components"
                    }
                    ThemeText {
                        visible: root.edit.components.length === 0
                        size: 12
                        color: Theme.colors.secondaryText
                        text: "Zoho listed no components."
                    }
                    Repeater {
                        model: root.edit.components
                        delegate: Item {
                            id: componentRow
                            required property var modelData
                            width: parent.width
                            height: Math.max(componentSku.implicitHeight, componentName.implicitHeight)
                            ThemeText {
                                id: componentSku
                                width: 140
                                anchors.verticalCenter: parent.verticalCenter
                                size: 11.5
                                design: "monospaced"
                                elide: Text.ElideRight
                                text: componentRow.modelData.sku
                            }
                            ThemeText {
                                id: componentName
                                x: 148
                                width: parent.width - 148 - componentQuantity.width - 8
                                anchors.verticalCenter: parent.verticalCenter
                                size: 12
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                text: componentRow.modelData.name
                            }
                            ThemeText {
                                id: componentQuantity
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                size: 12
                                color: Theme.colors.secondaryText
                                text: componentRow.modelData.quantity
                            }
                        }
                    }
                    ThemeText {
                        width: parent.width
                        size: 11
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                        text: "Components are changed in Zoho Inventory, not here."
                    }
                }
            }
        }

        EditSheetFooter {
            width: parent.width
            noun: "item"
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
