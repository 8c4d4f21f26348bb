pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarnel

// The quote package being put together: its quotes ticked and ordered, deposits and credits to
// deduct, the amounts due now, the combined payment link and the footer's actions. It keeps no
// state of its own; every control calls one operation of the package model, which also works out
// what is enabled.
ModalSheet {
    id: root

    required property QuotePackageModel packages

    signal showSettings()

    open: packages.isOpen
    sheetWidth: Math.max(620, Math.min(700, room))
    sheetHeight: Math.max(Math.min(520, room), Math.min(720, room))
    onDismissed: if (!root.packages.isCreating) root.packages.closePackage()

    Column {
        anchors.fill: parent

        Column {
            id: header
            width: parent.width
            padding: 14
            spacing: 3
            ThemeText { text: "Combine quotes"; size: 15; weight: "semibold" }
            ThemeText {
                width: header.width - 28
                text: root.packages.subtitle
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
        PaneDivider { width: parent.width; height: 1 }

        Flickable {
            id: scroll
            objectName: "packageScroll"
            width: parent.width
            height: parent.height - header.height - footer.height - 2
            contentHeight: sections.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: ThemedScrollBar {}

            Column {
                id: sections
                width: scroll.width
                padding: 18
                spacing: 18
                readonly property real inner: width - 36

                // Quotes
                Column {
                    width: sections.inner
                    spacing: 8
                    SectionLabel { text: "Quotes" }
                    Repeater {
                        model: root.packages.quoteRowCount
                        delegate: Item {
                            id: quoteLine
                            required property int index
                            readonly property packageQuoteRow row: root.packages.quoteRow(index, root.packages.revision)
                            width: sections.inner
                            height: 26
                            ThemedCheckbox {
                                objectName: "packageQuote_" + quoteLine.row.id
                                anchors.verticalCenter: parent.verticalCenter
                                checked: quoteLine.row.ticked
                                enabled: quoteLine.row.canTick
                                text: quoteLine.row.number
                                onClicked: root.packages.togglePackageQuote(quoteLine.row.id)
                            }
                            ThemeText {
                                x: 130
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 130 - trail.width - 10
                                text: quoteLine.row.details
                                size: 11
                                color: Theme.colors.secondaryText
                                elide: Text.ElideRight
                            }
                            Row {
                                id: trail
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 10
                                ThemeText { objectName: "packageQuoteTotal_" + quoteLine.row.id; text: quoteLine.row.total; size: 12; anchors.verticalCenter: parent.verticalCenter }
                                ThemeText {
                                    visible: quoteLine.row.ticked
                                    width: 18
                                    horizontalAlignment: Text.AlignHCenter
                                    text: quoteLine.row.position
                                    size: 11
                                    weight: "semibold"
                                    color: Theme.colors.secondaryText
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                SecondaryButton {
                                    id: earlier
                                    objectName: "packageEarlier_" + quoteLine.row.id
                                    visible: quoteLine.row.ticked
                                    small: true
                                    symbol: "chevron.up"
                                    enabled: quoteLine.row.canMoveUp
                                    Accessible.name: earlierTip.text
                                    Accessible.description: earlierTip.text
                                    onClicked: root.packages.movePackageQuote(quoteLine.row.id, -1)
                                    HelpTip {
                                        id: earlierTip
                                        objectName: "packageEarlierTip_" + quoteLine.row.id
                                        text: "Earlier in the package"
                                        visible: earlier.hovered
                                    }
                                }
                                SecondaryButton {
                                    id: later
                                    objectName: "packageLater_" + quoteLine.row.id
                                    visible: quoteLine.row.ticked
                                    small: true
                                    symbol: "chevron.down"
                                    enabled: quoteLine.row.canMoveDown
                                    Accessible.name: laterTip.text
                                    Accessible.description: laterTip.text
                                    onClicked: root.packages.movePackageQuote(quoteLine.row.id, 1)
                                    HelpTip {
                                        id: laterTip
                                        objectName: "packageLaterTip_" + quoteLine.row.id
                                        text: "Later in the package"
                                        visible: later.hovered
                                    }
                                }
                            }
                        }
                    }
                    ThemeText {
                        visible: root.packages.showsHint
                        text: "Tick at least one more of the customer's quotes."
                        size: 11
                        color: Theme.colors.secondaryText
                    }
                }

                Row {
                    visible: root.packages.showsReading
                    spacing: 8
                    Spinner { size: 12; anchors.verticalCenter: parent.verticalCenter }
                    ThemeText { text: "Reading the quotes from the Planwright…"; size: 12; color: Theme.colors.secondaryText }
                }

                // Deposits and credits
                Column {
                    visible: root.packages.hasPlan
                    width: sections.inner
                    spacing: 8
                    SectionLabel { text: "Deposits and credits" }
                    ThemeText {
                        width: sections.inner
                        wrapMode: Text.Wrap
                        size: 11
                        color: Theme.colors.secondaryText
                        text: "Paid retainer invoices not yet used on an invoice (such as a measurement fee), open credit notes, unused payments and Square gift cards of this customer. One you tick is deducted from the quote you choose, which lowers that quote's line. Credits stay open in Zoho Books or on the card, to apply to the final invoice."
                    }
                    ThemeText {
                        visible: text !== ""
                        width: sections.inner
                        wrapMode: Text.Wrap
                        size: 11
                        color: Theme.colors.warning
                        text: root.packages.creditsProblem
                    }
                    Repeater {
                        model: root.packages.depositRowCount
                        delegate: Item {
                            id: depositLine
                            required property int index
                            readonly property packageDepositRow row: root.packages.depositRow(index, root.packages.revision)
                            width: sections.inner
                            height: 28
                            ThemedCheckbox {
                                objectName: "packageDeposit_" + depositLine.row.key
                                anchors.verticalCenter: parent.verticalCenter
                                checked: depositLine.row.ticked
                                enabled: !root.packages.isCreating && (!depositLine.row.taken || depositLine.row.ticked)
                                text: depositLine.row.label
                                onClicked: root.packages.togglePackageDeposit(depositLine.row.key)
                            }
                            ThemeText {
                                x: 190
                                anchors.verticalCenter: parent.verticalCenter
                                text: depositLine.row.details
                                size: 11
                                color: Theme.colors.secondaryText
                            }
                            Row {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 10
                                visible: depositLine.row.ticked
                                ThemeText { text: depositLine.row.deducted; size: 11.5; anchors.verticalCenter: parent.verticalCenter }
                                Dropdown {
                                    width: 130
                                    showsTitle: false
                                    enabled: !root.packages.isCreating
                                    options: {
                                        const names = root.packages.planQuoteNames
                                        const made = []
                                        for (let at = 0; at < names.length; ++at)
                                            made.push({ title: names[at], value: at })
                                        return made
                                    }
                                    selection: depositLine.row.quoteIndex
                                    onChosen: value => root.packages.assignPackageDeposit(depositLine.row.key, root.packages.summaryRow(value, root.packages.revision).id)
                                }
                            }
                        }
                    }
                    Row {
                        spacing: 8
                        ThemedField {
                            id: giftCard
                            objectName: "giftCardField"
                            width: 220
                            placeholderText: "Gift card number"
                            text: root.packages.giftCardNumber
                            enabled: root.packages.giftCardEditable
                            onTextEdited: root.packages.setPackageGiftCardNumber(text)
                            onAccepted: root.packages.findPackageGiftCard()
                        }
                        SecondaryButton {
                            id: addGiftCard
                            objectName: "packageAddGiftCard"
                            text: "Add gift card"
                            enabled: root.packages.canAddGiftCard
                            Accessible.description: addGiftCardTip.text
                            onClicked: root.packages.findPackageGiftCard()
                            HelpTip {
                                id: addGiftCardTip
                                objectName: "packageAddGiftCardTip"
                                text: "Find a Square gift card by the number printed on it, and deduct its balance"
                                visible: addGiftCard.hovered
                            }
                        }
                        Spinner { visible: root.packages.isFindingCard; size: 12; anchors.verticalCenter: parent.verticalCenter }
                    }
                }

                // Summary
                Column {
                    visible: root.packages.hasPlan
                    width: sections.inner
                    spacing: 8
                    SectionLabel { text: "Summary page" }
                    Row {
                        id: captions
                        spacing: 14
                        readonly property list<string> titles: ["Quote", "Total", "Billed earlier", "Deducted", "Due now"]
                        Repeater {
                            model: captions.titles
                            delegate: ThemeText {
                                required property string modelData
                                required property int index
                                width: index === 0 || index === 4 ? 110 : 100
                                horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignRight
                                text: modelData
                                size: 11
                                color: Theme.colors.secondaryText
                            }
                        }
                    }
                    Repeater {
                        model: root.packages.summaryRowCount
                        delegate: Row {
                            id: summaryLine
                            required property int index
                            readonly property packageSummaryRow row: root.packages.summaryRow(index, root.packages.revision)
                            spacing: 14
                            ThemeText { width: 110; text: summaryLine.row.number; size: 12; weight: "medium"; design: "monospaced"; anchors.verticalCenter: parent.verticalCenter }
                            ThemeText { width: 100; text: summaryLine.row.total; size: 12; horizontalAlignment: Text.AlignRight; anchors.verticalCenter: parent.verticalCenter }
                            ThemeText { width: 100; text: summaryLine.row.earlier; size: 12; color: Theme.colors.secondaryText; horizontalAlignment: Text.AlignRight; anchors.verticalCenter: parent.verticalCenter }
                            ThemeText { width: 100; text: summaryLine.row.deducted; size: 12; color: Theme.colors.secondaryText; horizontalAlignment: Text.AlignRight; anchors.verticalCenter: parent.verticalCenter }
                            ThemedField {
                                objectName: "packageCharge_" + summaryLine.row.id
                                width: 110
                                placeholderText: "Amount"
                                horizontalAlignment: TextInput.AlignRight
                                text: summaryLine.row.chargeText
                                enabled: !root.packages.isCreating
                                onTextEdited: root.packages.setPackageCharge(summaryLine.row.id, text)
                            }
                        }
                    }
                    PaneDivider { width: 560; height: 1 }
                    Row {
                        spacing: 14
                        ThemeText { width: 110; text: "Package"; size: 12; weight: "semibold" }
                        ThemeText { width: 100; text: root.packages.totalText; size: 12; horizontalAlignment: Text.AlignRight }
                        ThemeText { width: 100; text: root.packages.earlierText; size: 12; horizontalAlignment: Text.AlignRight }
                        ThemeText { width: 100; text: root.packages.deductedText; size: 12; horizontalAlignment: Text.AlignRight }
                        ThemeText { objectName: "packageDueNow"; width: 110; text: root.packages.dueNowText; size: 13; weight: "semibold"; horizontalAlignment: Text.AlignRight }
                    }
                    ThemeText {
                        width: sections.inner
                        wrapMode: Text.Wrap
                        size: 11
                        color: Theme.colors.secondaryText
                        text: "Lower an amount due now to take a deposit or credit on that quote. The package PDF opens with this summary; each quote's own PDF follows in this order."
                    }
                }

                // Link card
                Card {
                    visible: root.packages.hasLink
                    width: sections.inner
                    radius: 10
                    Column {
                        width: parent.width
                        padding: 10
                        spacing: 6
                        Item {
                            width: sections.inner - 20
                            height: linkTitle.implicitHeight
                            Row {
                                id: linkTitle
                                spacing: 10
                                ThemeText { text: root.packages.linkNumber; size: 12.5; weight: "semibold"; design: "monospaced" }
                                ThemeText { text: root.packages.linkAmount; size: 12.5 }
                            }
                            ThemeText {
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.packages.linkStatus
                                size: 11
                                color: Theme.colors.secondaryText
                            }
                        }
                        ThemeText { visible: text !== ""; width: sections.inner - 20; wrapMode: Text.Wrap; size: 11; color: Theme.colors.warning; text: root.packages.linkProblem }
                        ThemeText {
                            visible: root.packages.linkURL !== ""
                            size: 11
                            color: Theme.colors.secondaryText
                            text: "Copied. The Square link is also listed under each quote, with Email… and Text…."
                        }
                        ThemeText {
                            visible: root.packages.linkURL !== ""
                            width: sections.inner - 20
                            size: 11
                            color: Theme.colors.accent
                            elide: Text.ElideMiddle
                            text: root.packages.linkURL
                        }
                    }
                }

                Repeater {
                    model: root.packages.problems
                    delegate: ThemeText {
                        required property string modelData
                        width: sections.inner
                        wrapMode: Text.Wrap
                        size: 11.5
                        color: Theme.colors.warning
                        text: modelData
                    }
                }
                ThemeText {
                    objectName: "packageMessage"
                    visible: text !== ""
                    width: sections.inner
                    wrapMode: Text.Wrap
                    size: 11.5
                    color: Theme.colors.warning
                    text: root.packages.message
                }
            }
        }

        PaneDivider { width: parent.width; height: 1 }
        Item {
            id: footer
            width: parent.width
            height: footerRow.implicitHeight + 28
            Row {
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                SecondaryButton {
                    visible: root.packages.showsSettings
                    small: true
                    text: "Settings…"
                    onClicked: {
                        root.packages.closePackage()
                        root.showSettings()
                    }
                }
                Spinner {
                    objectName: "packageBusy"
                    visible: root.packages.isBusy
                    size: 14
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Row {
                id: footerRow
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                SecondaryButton {
                    id: refresh
                    objectName: "packageRefresh"
                    text: "Refresh"
                    enabled: root.packages.canRefresh
                    Accessible.description: refreshTip.text
                    onClicked: root.packages.readPackage()
                    HelpTip {
                        id: refreshTip
                        objectName: "packageRefreshTip"
                        text: "Read the quotes, deposits and credits from the Planwright again"
                        visible: refresh.hovered
                    }
                }
                SecondaryButton {
                    id: save
                    objectName: "packageSave"
                    text: "Save package PDF…"
                    symbol: "doc.richtext"
                    enabled: root.packages.canSave
                    Accessible.description: saveTip.text
                    onClicked: root.packages.savePackagePDF()
                    HelpTip {
                        id: saveTip
                        objectName: "packageSaveTip"
                        text: "The summary page, then each quote's saved Zoho Books PDF, as one file"
                        visible: save.hovered
                    }
                }
                PrimaryButton {
                    id: create
                    objectName: "packageCreate"
                    text: root.packages.createTitle
                    symbol: "creditcard"
                    enabled: root.packages.canCreate
                    Accessible.description: createTip.text
                    onClicked: root.packages.createPackageLink()
                    HelpTip {
                        id: createTip
                        objectName: "packageCreateTip"
                        text: "Have the Planwright make one Books retainer invoice with a line per quote and one Square invoice"
                        visible: create.hovered
                    }
                }
                SecondaryButton {
                    objectName: "packageClose"
                    text: "Close"
                    enabled: !root.packages.isCreating
                    onClicked: root.packages.closePackage()
                }
            }
        }
    }
}
