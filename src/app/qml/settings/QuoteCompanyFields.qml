import QtQuick
import Tarnel

// The company details printed on every quote picture: each field writes the whole details back
// at once, and the maker's details can be put back.
Column {
    id: root

    required property AppModel model

    spacing: 11

    // One column of labels, as wide as the widest at the text size, so that the fields line up.
    readonly property real labelColumn: Math.ceil(Math.max(118, nameLine.labelNeeds, phoneLine.labelNeeds, websiteLine.labelNeeds))

    QuoteCompanyView {
        id: company
        model: root.model
    }

    ThemeText {
        objectName: "companyExplanation"
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: company.explanation
    }

    CompanyLine {
        id: nameLine
        objectName: "companyName"
        width: parent.width
        labelWidth: root.labelColumn
        label: "Company name"
        text: company.name
        onEdited: text => company.setName(text)
    }
    CompanyText {
        objectName: "companyAddress"
        width: parent.width
        labelWidth: root.labelColumn
        label: "Address"
        text: company.address
        fewestLines: 2
        onEdited: text => company.setAddress(text)
    }
    Row {
        width: parent.width
        spacing: 10
        CompanyLine {
            id: phoneLine
            objectName: "companyPhone"
            width: (parent.width - parent.spacing) / 2
            labelWidth: root.labelColumn
            label: "Phone"
            text: company.phone
            onEdited: text => company.setPhone(text)
        }
        CompanyLine {
            objectName: "companyEmail"
            width: (parent.width - parent.spacing) / 2
            label: "Email"
            labelWidth: 44
            text: company.email
            onEdited: text => company.setEmail(text)
        }
    }
    CompanyLine {
        id: websiteLine
        objectName: "companyWebsite"
        width: parent.width
        labelWidth: root.labelColumn
        label: "Website"
        text: company.website
        onEdited: text => company.setWebsite(text)
    }
    CompanyText {
        objectName: "companyNote"
        width: parent.width
        labelWidth: root.labelColumn
        label: "Note at the bottom"
        text: company.note
        fewestLines: 2
        onEdited: text => company.setNote(text)
    }

    SecondaryButton {
        objectName: "restoreCompany"
        text: "Restore Brimmoral details"
        enabled: !company.isBuiltIn
        onClicked: company.restore()
    }

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.primary(Theme.dark ? 0.14 : 0.1)
    }
}
