import QtQuick
import Tarnel

// The quote's Square payment links: a card per link, then the amount form, the set-up message or
// the request row, "Combine quotes…" where a package can be made, and the quote's last notice.
Column {
    id: root

    required property AppModel model
    required property DocumentModel documents

    signal showSettings()
    signal cancelLinkAsked(string linkID)
    signal closeLinkAsked(string linkID)

    readonly property PaymentLinksView links: linksView

    spacing: 10

    PaymentLinksView {
        id: linksView
        model: root.model
        documents: root.documents
        messagesAvailable: root.model.messaging.messages.unavailableReason === ""
        onMessageLinkRequested: (linkID, channel) => root.model.messaging.openPaymentLinkMessage(linkID, channel)
        packagesAvailable: true
        onCombineQuotesRequested: quoteID => root.model.sales.packages.beginFrom(root.documents, quoteID)
    }

    component CombineButton: SecondaryButton {
        id: combine
        required property PaymentLinksView links
        objectName: "combineQuotesButton"
        text: "Combine quotes…"
        symbol: "square.stack"
        small: true
        enabled: links.canCombine
        onClicked: links.combineQuotes()
        HelpTip {
            visible: combine.hovered
            text: "Put this and the customer's other quotes in one package: a summary page, each quote's PDF, deposits already paid deducted, and one Square payment link"
        }
    }

    PaneDivider { vertical: false; width: parent.width }

    Item {
        width: parent.width
        implicitHeight: Math.max(heading.implicitHeight, refreshRow.implicitHeight)
        SectionLabel {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            label: "Square payment"
        }
        Row {
            id: refreshRow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                visible: linksView.isLoading
                size: 11
            }
            QuotePlainButton {
                objectName: "refreshLinksButton"
                visible: linksView.showsRefresh
                enabled: !linksView.isLoading
                text: "Refresh"
                help: "Read this quote's payment links from the Planwright"
                onClicked: linksView.load()
            }
        }
    }

    Repeater {
        model: linksView.cards
        delegate: PaymentLinkCard {
            required property var modelData
            objectName: "linkCard"
            width: parent.width
            view: linksView  // qmllint disable unqualified
            link: modelData
            onCancelAsked: (linkID) => root.cancelLinkAsked(linkID)
            onCloseAsked: (linkID) => root.closeLinkAsked(linkID)
        }
    }

    ThemeText {
        objectName: "otherLinkText"
        width: parent.width
        visible: text !== ""
        text: linksView.otherExplanation
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    Column {
        objectName: "amountForm"
        width: parent.width
        visible: linksView.choice === "form"
        spacing: 8
        Row {
            spacing: 8
            ThemedField {
                id: amountField
                objectName: "amountField"
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                font: (Theme.revision, Theme.fontOf(12, "", ""))
                placeholderText: "Amount"
                Accessible.name: "Amount"
                text: linksView.amountText
                onTextEdited: linksView.amountText = text
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: linksView.currency
                size: 12
                color: Theme.colors.secondaryText
            }
            PrimaryButton {
                objectName: "createLinkButton"
                anchors.verticalCenter: parent.verticalCenter
                small: true
                text: "Create link"
                enabled: !linksView.isCreating
                onClicked: linksView.requestPayment()
            }
            QuotePlainButton {
                objectName: "cancelRequestButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Cancel"
                size: 12
                onClicked: linksView.cancelRequest()
            }
            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                visible: linksView.isCreating
                size: 11
            }
        }
        ThemeText {
            width: parent.width
            text: "The Planwright creates a retainer invoice for this amount in Zoho Books, then a Square invoice with its number. Square sends nothing: the link is copied for you to send. When the customer pays, the Planwright records the payment against the retainer invoice with Square's fee as bank charges, whether or not Tarnel is open."
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }

    Item {
        objectName: "setupRow"
        width: parent.width
        visible: linksView.choice === "setup"
        implicitHeight: Math.max(setupText.implicitHeight, setupSettings.implicitHeight)
        ThemeText {
            id: setupText
            objectName: "setupMessage"
            anchors.left: parent.left
            anchors.right: setupSettings.visible ? setupSettings.left : parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: linksView.setupMessage
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        SecondaryButton {
            id: setupSettings
            objectName: "linkSettingsButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: linksView.showsSettings
            small: true
            text: "Settings"
            onClicked: root.showSettings()
        }
    }

    Flow {
        objectName: "requestRow"
        width: parent.width
        visible: linksView.choice === "request"
        spacing: 8
        SecondaryButton {
            id: requestButton
            objectName: "requestPaymentButton"
            small: true
            text: "Request payment with Square…"
            symbol: "creditcard"
            onClicked: linksView.beginRequest()
            HelpTip {
                visible: requestButton.hovered
                text: "Have the Planwright make a Square payment link and a Books retainer invoice for this quote"
            }
        }
        CombineButton { links: linksView }
    }

    CombineButton {
        objectName: "combineQuotesAlone"
        links: linksView
        visible: linksView.showsCombineAlone
    }

    // Selectable, so a refusal can be copied into a message to whoever can fix it.
    SelectableLine {
        objectName: "linksNotice"
        width: parent.width
        visible: text !== ""
        text: linksView.notice
        color: Theme.colors.warning
    }
}
