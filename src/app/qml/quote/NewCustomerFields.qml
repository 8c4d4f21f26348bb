import QtQuick
import Tarnel

// The form of a quote for a customer not yet in Zoho: the person for the CRM lead, the deal it
// becomes, the records made so far and, when a step is unconfirmed, the way to retry it. Every
// value lives in the quote; the controls lock as the Zoho steps complete.
Column {
    id: root

    required property AppModel model
    required property QuoteModel quote
    required property QuoteCustomerView view
    // Focuses the first-name field when it becomes true.
    property bool firstNameFocused: false
    // The CRM deal options are folded away when the form is first shown.
    property bool dealOptionsShown: false

    signal confirmRetry()

    // The form is held whole while the quote is created, and while a Books quote loads into it.
    readonly property bool creating: view.isCreating || view.isLoadingQuote
    readonly property bool personLocked: view.newCustomerStarted || creating
    readonly property bool dealLocked: view.dealLocked || creating
    readonly property string keepsItemsHelp: "Keeps the quote items. Existing Zoho records remain unchanged."

    spacing: 10

    onFirstNameFocusedChanged: if (firstNameFocused) firstName.forceActiveFocus()
    Component.onCompleted: if (firstNameFocused) firstName.forceActiveFocus()

    Item {
        width: parent.width
        implicitHeight: Math.max(heading.implicitHeight, leave.implicitHeight)
        ThemeText {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            text: "New customer"
            size: 13
            weight: "semibold"
        }
        QuotePlainButton {
            id: leave
            objectName: "useExistingCustomer"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.view.newCustomerStarted ? "Choose another customer" : "Use existing customer"
            help: root.keepsItemsHelp
            enabled: !root.creating
            onClicked: root.model.switchModeNamed("customers")
        }
    }

    SecondaryButton {
        id: different
        objectName: "differentNewCustomer"
        visible: root.view.newCustomerStarted && !root.view.isCreating
        enabled: !root.creating
        small: true
        font: (Theme.revision, Theme.fontOf(11, "medium", ""))
        text: "Different new customer"
        onClicked: root.quote.changeToNewCustomer()
        HelpTip {
            visible: different.hovered
            text: root.keepsItemsHelp
        }
    }

    Row {
        width: parent.width
        spacing: 8
        ThemedField {
            id: firstName
            // A locked field shows it: the field itself draws no disabled look.
            opacity: enabled ? 1 : 0.55
            objectName: "firstName"
            width: (parent.width - parent.spacing) / 2
            placeholderText: "First name"
            text: root.view.firstName
            enabled: !root.personLocked
            onTextEdited: root.view.setFormText("firstName", text)
            Accessible.name: "Customer first name"
        }
        ThemedField {
            opacity: enabled ? 1 : 0.55
            objectName: "lastName"
            width: (parent.width - parent.spacing) / 2
            placeholderText: "Last name"
            text: root.view.lastName
            enabled: !root.personLocked
            onTextEdited: root.view.setFormText("lastName", text)
            Accessible.name: "Customer last name"
        }
    }
    ThemedField {
        opacity: enabled ? 1 : 0.55
        objectName: "email"
        width: parent.width
        placeholderText: "Email (optional)"
        text: root.view.email
        enabled: !root.personLocked
        onTextEdited: root.view.setFormText("email", text)
    }
    ThemedField {
        opacity: enabled ? 1 : 0.55
        objectName: "phone"
        width: parent.width
        placeholderText: "Phone (optional)"
        text: root.view.phone
        enabled: !root.personLocked
        onTextEdited: root.view.setFormText("phone", text)
    }
    ThemeText {
        width: parent.width
        text: "The CRM account will use the customer's full name."
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    PaneDivider {
        vertical: false
        width: parent.width
    }

    ThemedField {
        opacity: enabled ? 1 : 0.55
        objectName: "dealName"
        width: parent.width
        placeholderText: "Deal name"
        text: root.view.dealName
        enabled: !root.dealLocked
        onTextEdited: root.view.setFormText("dealName", text)
    }
    Item {
        width: parent.width
        implicitHeight: amount.implicitHeight
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Deal amount " + root.view.currencyCode
            size: 11
        }
        ThemedField {
            id: amount
            opacity: enabled ? 1 : 0.55
            objectName: "dealAmount"
            anchors.right: parent.right
            width: 120
            horizontalAlignment: TextInput.AlignRight
            placeholderText: "0.00"
            text: root.view.amount
            enabled: !root.dealLocked
            onTextEdited: root.view.setFormText("amount", text)
            onEditingFinished: root.view.finishEditingDealAmount()
            Accessible.name: "Deal amount"
        }
    }
    Dropdown {
        id: campaign
        objectName: "campaignSource"
        title: "Campaign source"
        options: root.view.campaignOptions
        selection: root.view.selectedCampaignID
        enabled: !root.dealLocked && !root.view.isSyncingPipelines
        Accessible.name: "Deal campaign source"
        onChosen: value => {
            root.view.selectCampaign(value)
            // The menu wrote its own choice; the quote's is the one shown.
            selection = Qt.binding(() => root.view.selectedCampaignID)
        }
    }
    ThemeText {
        objectName: "campaignSyncError"
        width: parent.width
        visible: text !== ""
        text: root.view.campaignSyncError
        size: 11
        color: Theme.colors.warning
        wrapMode: Text.Wrap
    }

    QuotePlainButton {
        objectName: "dealOptions"
        text: (root.dealOptionsShown ? "\u25BE " : "\u25B8 ") + "CRM deal options"
        color: Theme.colors.text
        onClicked: root.dealOptionsShown = !root.dealOptionsShown
        Accessible.role: Accessible.ButtonDropDown
    }
    Column {
        objectName: "dealOptionsContent"
        visible: root.dealOptionsShown
        width: parent.width
        topPadding: 6
        spacing: 8

        ThemedField {
            opacity: enabled ? 1 : 0.55
            objectName: "stage"
            width: parent.width
            placeholderText: "Stage"
            text: root.view.stage
            enabled: !root.dealLocked
            onTextEdited: root.view.setFormText("stage", text)
        }
        Dropdown {
            objectName: "pipeline"
            title: "Pipeline"
            options: root.view.pipelineOptions
            selection: root.view.selectedPipelineID
            enabled: !root.dealLocked && !root.view.isSyncingPipelines
            onChosen: value => {
                root.view.selectPipeline(value)
                selection = Qt.binding(() => root.view.selectedPipelineID)
            }
        }
        ThemeText {
            objectName: "previousPipeline"
            width: parent.width
            visible: text !== ""
            text: root.view.previousPipelineNote
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        Row {
            visible: root.view.isSyncingPipelines
            spacing: 6
            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                size: 12
                running: parent.visible
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Syncing CRM pipelines…"
                size: 11
            }
        }
        SecondaryButton {
            objectName: "refreshPipelines"
            visible: !root.view.isSyncingPipelines
            small: true
            font: (Theme.revision, Theme.fontOf(11, "medium", ""))
            text: "Refresh pipelines"
            enabled: !root.dealLocked && !root.view.demoMode
            onClicked: root.view.refreshPipelines()
        }
        ThemeText {
            objectName: "pipelineSyncError"
            width: parent.width
            visible: text !== ""
            text: root.view.pipelineSyncError
            size: 11
            color: Theme.colors.warning
            wrapMode: Text.Wrap
        }
        ThemeText {
            width: parent.width
            text: "Use a stage configured for the selected pipeline. The default stage is Qualification."
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }

    ThemeText {
        objectName: "closingDate"
        width: parent.width
        text: root.view.closingDateLine
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    SelectableLine {
        objectName: "leadRecord"
        width: parent.width
        visible: text !== ""
        text: root.view.leadLine
    }
    SelectableLine {
        objectName: "conversionRecord"
        width: parent.width
        visible: text !== ""
        text: root.view.conversionLine
    }
    SelectableLine {
        objectName: "estimateRecord"
        width: parent.width
        visible: text !== ""
        text: root.view.estimateLine
    }
    Row {
        objectName: "workflowStatus"
        visible: root.view.workflowStatus !== ""
        spacing: 6
        Spinner {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.view.isCreating
            size: 12
            color: Theme.colors.accent
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.view.workflowStatus
            size: 11
            color: Theme.colors.accent
        }
    }
    Column {
        objectName: "recovery"
        width: parent.width
        visible: root.view.showsRecovery
        spacing: 10
        ThemeText {
            objectName: "recoveryNote"
            width: parent.width
            visible: root.view.canRecoverBooksImport
            text: "The Books customer import was not confirmed. Use Find customer & continue to look up the existing customer and resume this quote."
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        SecondaryButton {
            objectName: "checkAndRetry"
            small: true
            enabled: !root.creating
            font: (Theme.revision, Theme.fontOf(11, "medium", ""))
            text: root.view.retryTitle
            onClicked: root.confirmRetry()
        }
    }
    ThemeText {
        width: parent.width
        text: "Creates a CRM lead, converts it to an account, contact, and deal, then opens the linked draft quote in Books."
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
}
