import QtQuick
import Tarnel

// Closing a refund left in review: one button until asked for, then how it was settled, the
// answer for each claimed hand-back, what was repaid another way, and the close request's problem.
Column {
    id: root

    required property RefundModel refunds
    required property string refundID

    spacing: 6

    RefundReviewCloseForm {
        id: form
        refunds: root.refunds
        refundID: root.refundID
    }

    component Note: ThemeText {
        width: parent ? parent.width : 0
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    SecondaryButton {
        objectName: "refundReviewUnfold"
        visible: !form.unfolded
        text: "Close in review…"
        small: true
        enabled: !form.busy
        onClicked: form.unfold()
    }

    Column {
        objectName: "refundReviewForm"
        width: parent.width
        spacing: 6
        visible: form.unfolded

        ThemeText { text: "Close this refund in review"; size: 12; weight: "semibold" }
        ThemedField {
            objectName: "refundReviewReason"
            width: parent.width
            placeholderText: "How was it settled?"
            enabled: !form.busy
            text: form.reason
            onTextEdited: form.setReason(text)
        }
        Note {
            visible: form.rowCount > 0
            text: "For each payment below that Square didn't refund and nobody handed back, enter what was actually repaid another way (a check or transfer), 0 if nothing."
        }
        Repeater {
            model: form.rowCount
            delegate: Item {
                id: answer
                required property int index
                readonly property refundReviewCloseRow row: form.rows[index]  // qmllint disable unqualified
                width: parent ? parent.width : 0
                implicitHeight: Math.max(title.implicitHeight, answers.implicitHeight)
                ThemeText {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    text: answer.row.title
                    size: 11
                }
                Row {
                    id: answers
                    anchors.right: parent.right
                    spacing: 8
                    Row {
                        visible: answer.row.asksHandBack
                        spacing: 4
                        Accessible.name: "Was " + answer.row.title + " handed back?"
                        Repeater {
                            model: ["Handed back", "Not handed back"]
                            delegate: SecondaryButton {
                                required property string modelData
                                required property int index
                                objectName: "refundReviewAnswer-" + index
                                text: modelData
                                small: true
                                enabled: !form.busy  // qmllint disable unqualified
                                symbol: answer.row.disposition === index ? "checkmark" : ""  // qmllint disable unqualified
                                onClicked: form.setDisposition(answer.row.answerKey, index)  // qmllint disable unqualified
                            }
                        }
                    }
                    ThemedField {
                        objectName: "refundReviewRepaid"
                        visible: answer.row.asksRepaid
                        width: 200
                        placeholderText: "Repaid another way (0 if nothing)"
                        Accessible.name: "Repaid another way (0 if nothing): " + answer.row.title
                        enabled: !form.busy  // qmllint disable unqualified
                        text: answer.row.repaid
                        onTextEdited: form.setRepaid(answer.row.answerKey, text)  // qmllint disable unqualified
                    }
                }
            }
        }
        Note {
            objectName: "refundReviewProblem"
            visible: text !== ""
            text: form.problem
        }
        Row {
            spacing: 8
            PrimaryButton {
                objectName: "refundReviewClose"
                text: form.closeTitle
                small: true
                enabled: !form.busy && form.problem === ""
                onClicked: form.close()
            }
            SecondaryButton {
                objectName: "refundReviewCancel"
                text: "Cancel"
                small: true
                enabled: !form.busy
                onClicked: form.cancel()
            }
        }
    }
}
