import QtQuick
import Tarnel

// "In-person checkout" in a quote's detail: the header with "All checkouts…", the one situation the
// model puts the quote in (its card, a wait, or the start button) and the quote's notice.
Item {
    id: root

    required property CheckoutModel checkouts
    required property DocumentModel documents
    // The record shown, which names the part the keys follow: never another record's.
    readonly property var shownRecord: documents ? documents.selected : ({})
    readonly property string recordID: shownRecord && shownRecord.id ? shownRecord.id : ""

    signal showSettings()

    readonly property CheckoutSectionView view: sectionView
    // The application's large-cash reports, for the strip inside the card.
    property CashReportModel cashReports: App.model ? App.model.sales.cashReports : null

    implicitHeight: column.implicitHeight
    visible: sectionView.shown

    CheckoutSectionView {
        id: sectionView
        checkouts: root.checkouts
        documents: root.documents
        refunds: App.model ? App.model.sales.refunds : null
        active: root.visible
    }

    component Explanation: ThemeText {
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    Column {
        id: column
        width: parent.width
        spacing: 10
        // A question's answer changes what the section shows (a cancelled checkout leaves the
        // start of its difference): the keys go to the control it shows now.
        // Named by its quote: another quote's section is not the one the keys wait for.
        KeyRules.keysFollow: "checkout:" + root.recordID

        PaneDivider { vertical: false; width: parent.width }
        Item {
            width: parent.width
            implicitHeight: Math.max(heading.implicitHeight, allButton.implicitHeight)
            SectionLabel {
                id: heading
                anchors.verticalCenter: parent.verticalCenter
                label: "In-person checkout"
            }
            ThemeLink {
                id: allButton
                objectName: "allCheckoutsButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: sectionView.showsAllCheckouts
                text: "All checkouts…"
                size: 11
                onActivated: sectionView.showList()
                HoverHandler { id: allHover }
                HelpTip { text: "Every in-person checkout, on every device"; visible: allHover.hovered }
            }
        }

        Row {
            objectName: "checkoutMessageRow"
            width: parent.width
            spacing: 8
            visible: sectionView.situation === "message"
            ThemeText {
                width: parent.width - (settingsButton.visible ? settingsButton.width + 8 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: sectionView.message
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            SecondaryButton {
                id: settingsButton
                objectName: "checkoutSettingsButton"
                visible: sectionView.showsSettings
                text: "Settings"
                small: true
                onClicked: root.showSettings()
            }
        }

        CheckoutCard {
            id: card
            objectName: "checkoutCard"
            width: parent.width
            visible: sectionView.situation === "card"
            view: sectionView
            reports: root.cashReports
        }

        Explanation {
            objectName: "checkoutSituationText"
            width: parent.width
            visible: text !== ""
            text: sectionView.situationText
        }
        SecondaryButton {
            objectName: "openExchangeInvoiceButton"
            visible: sectionView.situation === "exchange" && sectionView.exchangeInvoiceID !== ""
            text: "Open " + sectionView.exchangeInvoiceNumber
            small: true
            onClicked: if (App.model) App.model.sales.openInvoice(sectionView.exchangeInvoiceID)
        }
        SecondaryButton {
            objectName: "checkAgainButton"
            visible: sectionView.showsCheckAgain
            text: "Check again"
            small: true
            onClicked: sectionView.checkAgain()
        }

        Column {
            width: parent.width
            spacing: 8
            visible: sectionView.situation === "start"
            // The button comes into sight with the sentence under it that names what it collects.
            KeyRules.revealedWhole: true
            PrimaryButton {
                id: startButton
                objectName: "startCheckoutButton"
                text: sectionView.startTitle
                symbol: "creditcard.and.123"
                small: true
                enabled: sectionView.startEnabled
                onClicked: sectionView.start()
                KeyRules.startsSale: true
                HelpTip {
                    text: sectionView.startHelp
                    visible: startButton.hovered
                }
            }
            Explanation {
                objectName: "startExplanation"
                width: parent.width
                text: sectionView.startExplanation
            }
        }

        TextEdit {
            objectName: "checkoutNotice"
            width: parent.width
            visible: text !== ""
            text: sectionView.notice
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            color: Theme.colors.warning
            font: (Theme.revision, Theme.fontOf(11, "", ""))
        }

    }

    CheckoutCancelConfirmation {
        objectName: "cancelCheckoutConfirmation"
        view: sectionView
        opener: card.cancelControl
    }
}
