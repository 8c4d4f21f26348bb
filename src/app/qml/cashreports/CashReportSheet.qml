import QtQuick
import QtQuick.Templates as T
import Tarnel

// The Form 8300 editor over the model's open form: the payers, the parties they paid for, the
// transaction, other names and comments, and the cash counted, with Save draft and Submit. It
// keeps nothing of the form: each control reads its field path and writes through the model. Its
// one state is the close question. Every way of closing it goes through Close, so a form with
// unsaved changes asks first; while a save is out nothing closes it.
ModalSheet {
    id: root

    required property CashReportModel reports

    property bool confirmingClose: false
    readonly property bool busy: reports.formLoading || reports.formSaving

    function close() {
        if (root.reports.formSaving)
            return
        if (root.reports.formOpen && root.reports.formDirty)
            root.confirmingClose = true
        else
            root.reports.closeIntake()
    }
    defaultKeys: KeyRules.CtrlReturn
    onDefaultAction: if (root.reports.formOpen && !root.busy) root.reports.submit()

    open: reports.formOpen
    // The first person's last name, made once the report is read: the keys wait for it.
    property Item firstPersonField: null
    firstField: firstPersonField
    onOpenChanged: if (!open) confirmingClose = false
    sheetWidth: 680
    // Fixed, or the panel's room where that is less: the sections scroll between header and buttons.
    sheetHeight: Math.min(720, room)
    onDismissed: root.close()

    Column {
        id: frame
        objectName: "cashReportSheetColumn"
        x: 24
        y: 24
        width: parent.width - 48
        height: parent.height - 48
        spacing: 12

        Item {
            id: header
            width: parent.width
            implicitHeight: titles.implicitHeight
            Column {
                id: titles
                spacing: 3
                ThemeText {
                    text: "Form 8300"
                    size: 20
                    weight: "semibold"
                }
                ThemeText {
                    objectName: "cashReportSubtitle"
                    text: root.reports.formSubtitle
                    size: 12
                    color: Theme.colors.secondaryText
                }
            }
            Spinner {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.reports.formOpen && root.busy
                size: 14
            }
        }
        Card {
            id: banner
            objectName: "cashReportSuspiciousBanner"
            width: parent.width
            visible: root.reports.formSuspicious
            radius: 10
            implicitHeight: bannerRow.implicitHeight + 20
            Row {
                id: bannerRow
                x: 10
                y: 10
                spacing: 8
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "exclamationmark.triangle"
                    size: 15
                    color: Theme.colors.danger
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Don't tell the customer about this report."
                    size: 14
                    weight: "bold"
                    color: (Theme.colorRevision, Theme.legible(Theme.colors.danger))
                }
            }
        }
        ThemeText {
            id: note
            width: parent.width
            text: "Saved only on the Planwright, sealed. Nothing is kept on this computer: closing this drops "
                  + "what's here. SSN and ID numbers stay hidden as you type."
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }

        Flickable {
            id: scroller
            objectName: "cashReportSections"
            width: parent.width
            height: Math.max(0, frame.height - header.height - (banner.visible ? banner.height + frame.spacing : 0)
                             - note.height - footer.height - 3 * frame.spacing)
            visible: root.reports.formShowsSections
            clip: true
            contentWidth: width
            contentHeight: sections.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }

            Column {
                id: sections
                width: scroller.width - 12
                spacing: 18
                enabled: !root.busy

                Column {
                    width: parent.width
                    spacing: 10
                    CashReportHeading {
                        width: parent.width
                        title: "Payer"
                        note: "Each person the cash came from (items 3\u201314)."
                    }
                    // The delegates reach the sheet by its id.
                    // qmllint disable unqualified
                    Repeater {
                        model: root.reports.personCount
                        delegate: CashReportCard {
                            id: person
                            required property int index
                            width: sections.width
                            implicitHeight: personColumn.implicitHeight + 24
                            Column {
                                id: personColumn
                                x: 12
                                y: 12
                                width: parent.width - 24
                                spacing: 8
                                Item {
                                    width: parent.width
                                    implicitHeight: Math.max(personTitle.implicitHeight, removePerson.implicitHeight)
                                    ThemeText {
                                        id: personTitle
                                        objectName: "cashPersonTitle_" + person.index
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: root.reports.personCount > 1 ? "Person " + (person.index + 1) : "Person"
                                        size: 12.5
                                        weight: "semibold"
                                    }
                                    RecordAddButton {
                                        id: removePerson
                                        objectName: "cashPersonRemove_" + person.index
                                        anchors.right: parent.right
                                        anchors.verticalCenter: parent.verticalCenter
                                        visible: root.reports.personCount > 1
                                        text: "Remove"
                                        symbol: "minus.circle"
                                        onClicked: root.reports.removePersonAt(person.index)
                                    }
                                }
                                CashReportPersonFields {
                                    width: parent.width
                                    reports: root.reports
                                    index: person.index
                                    Component.onCompleted: if (person.index === 0) root.firstPersonField = firstField
                                }
                            }
                        }
                    }
                    // qmllint enable unqualified
                    RecordAddButton {
                        objectName: "cashAddPerson"
                        text: "Add another person"
                        symbol: "plus"
                        onClicked: root.reports.addPerson()
                    }
                }

                Column {
                    width: parent.width
                    spacing: 10
                    CashReportHeading {
                        width: parent.width
                        title: "On behalf of"
                        note: "Only when the payer acts for someone else (items 16\u201327). Leave empty when they pay "
                              + "for themselves."
                    }
                    Repeater {
                        model: root.reports.partyCount
                        delegate: CashReportPartyCard {
                            required property int index
                            width: sections.width  // qmllint disable unqualified
                            reports: root.reports  // qmllint disable unqualified
                            partyIndex: index
                        }
                    }
                    Row {
                        spacing: 14
                        RecordAddButton {
                            objectName: "cashAddIndividual"
                            text: "Add individual"
                            symbol: "plus"
                            onClicked: root.reports.addParty(false)
                        }
                        RecordAddButton {
                            objectName: "cashAddOrganization"
                            text: "Add organization"
                            symbol: "plus"
                            onClicked: root.reports.addParty(true)
                        }
                    }
                }

                CashReportTransaction {
                    width: parent.width
                    reports: root.reports
                }

                Column {
                    width: parent.width
                    spacing: 10
                    CashReportHeading {
                        width: parent.width
                        title: "Other names"
                        note: "Has this person paid Brimmoral cash under another name or company in the last 12 months? "
                              + "Name them here."
                    }
                    CashReportField {
                        width: parent.width
                        reports: root.reports
                        label: "Other names or companies"
                        path: "otherNames"
                    }
                    CashReportHeading {
                        width: parent.width
                        title: "Comments"
                        note: "Up to 720 characters: a refused TIN and each attempt to get it, or why the transaction "
                              + "looks suspicious."
                    }
                    TextBox {
                        width: parent.width
                        leastHeight: linesTall(3)
                        mostHeight: linesTall(8)

                        ThemedEditor {
                            id: comments
                            objectName: "cashComments"
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            text: (root.reports.revision, root.reports.text("comments"))
                            Accessible.name: "Comments"
                            onTextChanged: if (text !== root.reports.text("comments")) root.reports.setText("comments", text)
                            CashReportMark { marked: (root.reports.revision, root.reports.marked("comments")) }
                        }
                    }
                    CashReportCounter {
                        reports: root.reports
                        path: "comments"
                        limit: 720
                    }
                }

                Column {
                    width: parent.width
                    spacing: 6
                    CashReportHeading {
                        width: parent.width
                        title: "Cash counted"
                        note: "Read-only. The Cash reports group can mark a payment as not related."
                    }
                    Repeater {
                        model: root.reports.formPayments
                        delegate: Item {
                            id: payment
                            required property cashReportPaymentRow modelData
                            width: sections.width  // qmllint disable unqualified
                            implicitHeight: paymentAmount.implicitHeight
                            Row {
                                spacing: 10
                                ThemeText {
                                    text: payment.modelData.date
                                    size: 12
                                    design: "monospaced"
                                }
                                ThemeText {
                                    text: payment.modelData.label
                                    size: 12
                                    color: Theme.colors.secondaryText
                                }
                            }
                            Row {
                                anchors.right: parent.right
                                spacing: 10
                                ThemeText {
                                    visible: !payment.modelData.counted
                                    text: "not counted"
                                    size: 11
                                    color: Theme.colors.secondaryText
                                }
                                ThemeText {
                                    id: paymentAmount
                                    text: payment.modelData.amount
                                    size: 12
                                    weight: "medium"
                                    design: "monospaced"
                                }
                            }
                        }
                    }
                    Row {
                        visible: root.reports.formTotal !== ""
                        spacing: 14
                        ThemeText {
                            text: root.reports.formTotal
                            size: 12.5
                            weight: "semibold"
                        }
                        ThemeText {
                            visible: text !== ""
                            text: root.reports.formDue
                            size: 12
                            color: Theme.colors.secondaryText
                        }
                    }
                }
            }
        }

        Column {
            id: footer
            width: parent.width
            spacing: 8
            ThemeText {
                objectName: "cashReportMessage"
                width: parent.width
                visible: text !== ""
                text: root.reports.formMessage
                size: 12
                color: Theme.colors.warning
                wrapMode: Text.Wrap
            }
            Row {
                visible: root.reports.formSaved !== ""
                spacing: 6
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark.circle"
                    size: 13
                    color: Theme.colors.secondaryText
                }
                ThemeText {
                    objectName: "cashReportSaved"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.reports.formSaved
                    size: 12
                    color: Theme.colors.secondaryText
                }
            }
            Item {
                width: parent.width
                implicitHeight: submitButton.implicitHeight
                SecondaryButton {
                    objectName: "cashReportClose"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Close"
                    enabled: !(root.reports.formOpen && root.reports.formSaving)
                    onClicked: root.close()
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    SecondaryButton {
                        id: readAgain
                        objectName: "cashReportReadAgain"
                        visible: root.reports.formShowsReadAgain
                        text: "Read again"
                        onClicked: root.reports.reload()
                        HelpTip {
                            visible: readAgain.hovered
                            text: "Read the form from the Planwright again. Changes that weren't saved are dropped."
                        }
                    }
                    SecondaryButton {
                        id: saveButton
                        objectName: "cashReportSave"
                        text: "Save draft"
                        enabled: root.reports.formOpen && !root.busy && root.reports.formDirty
                        onClicked: root.reports.save()
                        HelpTip {
                            visible: saveButton.hovered
                            text: "Save on the Planwright; you can finish it later"
                        }
                    }
                    PrimaryButton {
                        id: submitButton
                        objectName: "cashReportSubmit"
                        text: root.reports.formSaving ? "Saving\u2026" : "Submit"
                        enabled: root.reports.formOpen && !root.busy
                        onClicked: root.reports.submit()
                        HelpTip {
                            visible: submitButton.hovered
                            text: "Send it to the Cash reports group to file \u00B7 " + PanelLabels.key("⌘↩")
                                  + ". You can't open it here afterwards."
                        }
                    }
                }
            }
        }
    }

    // "Close without saving?": over the editor while it asks.
    ModalSheet {
        id: confirmation
        open: root.confirmingClose && root.open
        layerZ: 101
        sheetWidth: 400
        sheetHeight: question.implicitHeight + 44
        onDismissed: root.confirmingClose = false
        Column {
            id: question
            objectName: "cashReportCloseQuestion"
            x: 22
            y: 22
            width: parent.width - 44
            spacing: 12
            ThemeText {
                text: "Close without saving?"
                size: 15
                weight: "semibold"
            }
            ThemeText {
                width: parent.width
                text: "What you changed since the last save is dropped. Nothing is kept on this computer."
                size: 12
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                SecondaryButton {
                    objectName: "cashReportKeepEditing"
                    text: "Keep editing"
                    onClicked: root.confirmingClose = false
                }
                SecondaryButton {
                    objectName: "cashReportDiscard"
                    text: "Discard changes"
                    destructive: true
                    onClicked: {
                        root.confirmingClose = false
                        root.reports.closeIntake()
                    }
                }
            }
        }
    }
}
