import QtQuick
import Tarnel

// "Report cash": a Form 8300 started by hand for one checkout, voluntary or suspicious, with the
// reason in the user's words. The sheet holds nothing: every keystroke and the toggle go into the
// model's question, which opens and closes the sheet; while it is being sent nothing closes it.
ModalSheet {
    id: root

    required property CashReportModel reports

    readonly property bool sending: reports.questionSending
    readonly property bool suspicious: reports.questionSuspicious

    defaultKeys: KeyRules.CtrlReturn
    onDefaultAction: root.reports.sendQuestion()

    open: reports.questionOpen
    // The reason takes the keys at each opening.
    firstField: reason
    sheetWidth: 480
    sheetHeight: column.implicitHeight + 48
    onDismissed: if (!root.sending) root.reports.cancelQuestion()

    Column {
        id: column
        objectName: "reportCashColumn"
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 14

        ThemeText {
            text: "Report cash"
            size: 20
            weight: "semibold"
        }
        ThemeText {
            width: parent.width
            text: "Start a Form 8300 for this checkout by hand: at any amount, or when the transaction looks "
                  + "suspicious. You fill in the payer's details next."
            size: 12
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        ThemedCheckbox {
            objectName: "reportCashSuspicious"
            text: "Suspicious transaction (box 1b)"
            font: (Theme.revision, Theme.fontOf(12.5, "", ""))
            checked: root.suspicious
            enabled: !root.sending
            onToggled: root.reports.setQuestionSuspicious(checked)
        }
        Card {
            objectName: "reportCashWarning"
            width: parent.width
            visible: root.suspicious
            radius: 10
            implicitHeight: warningRow.implicitHeight + 20
            Row {
                id: warningRow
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
        Column {
            width: parent.width
            spacing: 4
            ThemeText {
                objectName: "reportCashCaption"
                text: root.suspicious ? "Why it looks suspicious" : "Why you're reporting it"
                size: 11.5
                weight: "medium"
                color: Theme.colors.secondaryText
            }
            TextBox {
                width: parent.width
                leastHeight: linesTall(3)
                mostHeight: linesTall(6)

                ThemedEditor {
                    id: reason
                    objectName: "reportCashReason"
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    enabled: !root.sending
                    text: root.reports.questionReason
                    Accessible.name: "Reason"
                    // The model gives back what was typed; writing it again would move the cursor.
                    onTextChanged: if (text !== root.reports.questionReason) root.reports.setQuestionReason(text)
                }
            }
            ThemeText {
                objectName: "reportCashCounter"
                text: root.reports.questionCounter
                size: 10.5
                color: Theme.colors.secondaryText
            }
        }
        ThemeText {
            objectName: "reportCashMessage"
            width: parent.width
            visible: text !== ""
            text: root.reports.questionMessage
            size: 12
            color: Theme.colors.warning
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width
            implicitHeight: Math.max(cancelButton.implicitHeight, startButton.implicitHeight)
            SecondaryButton {
                id: cancelButton
                objectName: "reportCashCancel"
                anchors.verticalCenter: parent.verticalCenter
                text: "Cancel"
                enabled: !root.sending
                onClicked: root.reports.cancelQuestion()
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Spinner {
                    objectName: "reportCashSpinner"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.sending
                    size: 14
                }
                PrimaryButton {
                    id: startButton
                    objectName: "reportCashStart"
                    text: "Start report"
                    enabled: !root.sending && root.reports.questionProblemText === ""
                    onClicked: root.reports.sendQuestion()
                    HelpTip {
                        visible: startButton.hovered
                        text: root.reports.questionProblemText !== "" ? root.reports.questionProblemText
                                                                       : "Open a Form 8300 for this checkout · "
                                                                         + PanelLabels.key("⌘↩")
                    }
                }
            }
        }
    }
}
