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
    // Phone and email side by side while each shows its whole text there, else one under the other.
    Grid {
        id: contactLines
        readonly property real half: (width - columnSpacing) / 2
        width: parent.width
        // Side by side, the email's label takes only its own width.
        readonly property real emailLabel: Math.ceil(Math.max(44, emailLine.labelNeeds))
        columns: phoneLine.labelRoom + phoneLine.spacing + phoneLine.textNeeds <= half
                 && emailLabel + emailLine.spacing + emailLine.textNeeds <= half ? 2 : 1
        columnSpacing: 10
        rowSpacing: root.spacing
        CompanyLine {
            id: phoneLine
            objectName: "companyPhone"
            width: contactLines.columns === 2 ? contactLines.half : contactLines.width
            labelWidth: root.labelColumn
            label: "Phone"
            text: company.phone
            onEdited: text => company.setPhone(text)
        }
        CompanyLine {
            id: emailLine
            objectName: "companyEmail"
            width: contactLines.columns === 2 ? contactLines.half : contactLines.width
            label: "Email"
            labelWidth: contactLines.columns === 2 ? contactLines.emailLabel : root.labelColumn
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
