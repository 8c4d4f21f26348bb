import QtQuick
import Tarnel

// The quote's tax treatment, the warning when the customer's tax setting matches no synced choice,
// and the detail of the treatment: the picture-only tax's fields, the Books tax or the exemption.
Column {
    id: root

    required property QuoteChargesView view

    spacing: 11

    Row {
        spacing: 8
        ThemeText {
            id: treatmentLabel
            anchors.verticalCenter: parent.verticalCenter
            text: "Tax treatment"
        }
        BasisPicker {
            id: treatment
            objectName: "taxTreatment"
            anchors.verticalCenter: parent.verticalCenter
            // Wider at a large text size, as far as the composer allows.
            width: Math.max(330, Math.min(treatment.neededWidth, root.width - treatmentLabel.width - 8))
            title: "Tax treatment"
            options: root.view.taxTreatmentOptions
            selection: root.view.taxTreatment
            enabled: root.view.canEdit
            opacity: enabled ? 1 : 0.45
            onChosen: value => {
                root.view.chooseTaxTreatment(value)
                selection = Qt.binding(() => root.view.taxTreatment)
            }
        }
    }

    Column {
        objectName: "taxWarning"
        visible: root.view.showsTaxWarning
        width: parent.width
        spacing: 7
        ThemeText {
            width: parent.width
            text: "The quote's Books tax setting is not in the synced choices."
            size: 11
            color: Theme.colors.warning
            wrapMode: Text.Wrap
        }
        Row {
            spacing: 8
            SecondaryButton {
                objectName: "syncChoicesButton"
                small: true
                text: "Sync choices"
                enabled: root.view.canEdit
                onClicked: root.view.syncChoices()
            }
            SecondaryButton {
                objectName: "useNoTaxButton"
                small: true
                text: "Use no tax for this quote"
                enabled: root.view.canEdit
                onClicked: root.view.chooseTaxTreatment("none")
            }
        }
    }

    PictureTaxFields {
        visible: root.view.taxTreatment === "picture"
        width: parent.width
        view: root.view
    }

    Dropdown {
        objectName: "taxMenu"
        visible: root.view.taxTreatment === "tax"
        title: "Zoho tax rate"
        options: root.view.taxOptions
        selection: root.view.selectedTaxID
        enabled: root.view.canEdit
        onChosen: value => {
            root.view.selectTax(value)
            selection = Qt.binding(() => root.view.selectedTaxID)
        }
    }

    Dropdown {
        objectName: "exemptionMenu"
        visible: root.view.taxTreatment === "exempt"
        title: "Zoho exemption"
        options: root.view.exemptionOptions
        selection: root.view.selectedTaxExemptionID
        enabled: root.view.canEdit
        onChosen: value => {
            root.view.selectTaxExemption(value)
            selection = Qt.binding(() => root.view.selectedTaxExemptionID)
        }
    }
}
