import QtQuick
import Tarnel

// The estimate of the list, the replace choice, the last add's failure and the way out: back to
// the text, cancel, or add the list to the quote.
Column {
    id: root

    required property CabinetListSheet sheet

    spacing: 10

    Item {
        width: parent.width
        height: Math.max(summaryColumn.height, subtotal.height)
        Column {
            id: summaryColumn
            spacing: 2
            SectionLabel { label: "Estimated cabinets" }
            ThemeText {
                objectName: "summary"
                text: root.sheet.summary
                size: 11
                color: Theme.colors.secondaryText
            }
        }
        ThemeText {
            id: subtotal
            anchors.right: parent.right
            text: root.sheet.subtotal
            size: 20
            weight: "semibold"
            design: "rounded"
        }
    }
    ThemedCheckbox {
        objectName: "replaceLines"
        visible: root.sheet.replaceLabel !== ""
        enabled: !root.sheet.adding
        text: root.sheet.replaceLabel
        checked: root.sheet.replacing
        onToggled: root.sheet.replacing = checked
    }
    ThemeText {
        objectName: "addError"
        visible: root.sheet.addError !== ""
        width: parent.width
        text: root.sheet.addError
        size: 12
        color: Theme.colors.danger
        wrapMode: Text.Wrap
    }
    Item {
        width: parent.width
        height: addButton.height
        Row {
            spacing: 8
            anchors.verticalCenter: parent.verticalCenter
            SecondaryButton {
                objectName: "editText"
                text: "Edit text"
                enabled: !root.sheet.adding
                onClicked: root.sheet.editText()
            }
            SecondaryButton {
                text: "Cancel"
                enabled: !root.sheet.adding
                onClicked: root.sheet.cancel()
            }
        }
        PrimaryButton {
            id: addButton
            objectName: "addButton"
            anchors.right: parent.right
            text: root.sheet.addTitle
            enabled: root.sheet.canAdd
            onClicked: root.sheet.add()
        }
    }
}
