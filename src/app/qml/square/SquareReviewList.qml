import QtQuick
import Tarnel

// The Square review queue: the show-resolved switch, one card per item with its action area and
// the one action form open in the whole list, and "Show more". In the claim sheet (`claiming`) it
// lists the items whose sale may be claimed for the open document, offering only Claim.
Column {
    id: root

    required property SquareSalesModel model
    required property SquareReviewRows rows
    property bool claiming: false

    // The one open form and what is typed in it: view state only.
    property string pendingID: ""
    property string pendingAction: ""
    property string reason: ""
    property string booksRecord: ""
    property bool noSalesOrder: false

    spacing: 8

    // What a form closed by Escape held, given back when the same action of the same item opens again.
    property var keptForm: ({})

    function openForm(id: string, action: string) {
        const kept = keptForm.id === id && keptForm.action === action
        pendingID = id
        pendingAction = action
        reason = kept ? keptForm.reason : ""
        booksRecord = kept ? keptForm.booksRecord : ""
        noSalesOrder = kept ? keptForm.noSalesOrder : false
        keptForm = ({})
    }
    // Escape in the form closes it alone, keeping what was typed; the keys go back to the action
    // that opened it, else to the item's first action.
    function closeForm(actions: Item) {
        const opener = "squareAction_" + pendingID + "_" + pendingAction
        keptForm = { id: pendingID, action: pendingAction, reason: reason, booksRecord: booksRecord,
                     noSalesOrder: noSalesOrder }
        pendingID = ""
        pendingAction = ""
        Qt.callLater(() => {
            // The sheet may have closed meanwhile, its actions with it.
            if (!actions || !actions.children)
                return
            let opened = null
            for (let index = 0; index < actions.children.length; ++index)
                if (actions.children[index].objectName === opener)
                    opened = actions.children[index]
            KeyLayer.giveKeysTo(opened ?? KeyLayer.firstFieldIn(actions))  // qmllint disable type
        })
    }

    Connections {
        target: root.model
        function onWriteEnded(key: string, answered: bool) {
            if (answered && key === root.pendingID) {
                root.pendingID = ""
                root.pendingAction = ""
            }
        }
    }

    ThemedCheckbox {
        objectName: "squareShowResolved"
        visible: !root.claiming
        text: "Show resolved items"
        checked: root.model.showResolved
        onToggled: if (checked !== root.model.showResolved) root.model.toggleResolved()
    }
    ThemeText {
        objectName: "squareReviewEmpty"
        visible: !root.claiming && text !== ""
        text: root.model.reviewEmptyLine
        size: 12.5
        color: (Theme.colorRevision, Theme.primary(0.7))
    }

    // The delegates read the view's ids, which the linter does not follow into them.
    // qmllint disable unqualified
    Repeater {
        model: root.rows
        delegate: Card {
            id: card
            required property string key
            required property string subject
            required property string created
            required property string message
            required property bool selfClearing
            required property string resolution
            required property string area
            required property string busy
            required property string notice
            required property bool resendable
            required property var actions
            required property var actionTitles
            required property string hint
            readonly property bool formOpen: area === "open" && root.pendingID === key
            readonly property bool canConfirm: formOpen && busy === ""
                                               && root.model.canConfirm(key, root.pendingAction, root.reason, root.booksRecord)
            // The form's button, and Return in one of its fields.
            function confirm() {
                if (!card.canConfirm) return
                root.model.actOn(card.key, root.pendingAction, root.reason, root.booksRecord,
                                 root.model.asksNoSalesOrder(card.key, root.pendingAction) && root.noSalesOrder)
            }
            width: root.width
            radius: 10
            implicitHeight: cardBody.implicitHeight + 24
            Accessible.name: subject

            Column {
                id: cardBody
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 6
                Item {
                    width: parent.width
                    implicitHeight: Math.max(subjectLine.implicitHeight, createdLine.implicitHeight)
                    TextEdit {
                        id: subjectLine
                        width: parent.width - createdLine.implicitWidth - 10
                        text: card.subject
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        color: Theme.colors.text
                        font: (Theme.revision, Theme.fontOf(13, "medium", ""))
                    }
                    ThemeText {
                        id: createdLine
                        anchors.right: parent.right
                        text: card.created
                        size: 11
                        color: (Theme.colorRevision, Theme.primary(0.7))
                    }
                }
                TextEdit {
                    width: parent.width
                    text: card.message
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    color: Theme.colors.text
                    font: (Theme.revision, Theme.fontOf(12.5, "", ""))
                }
                ThemeText {
                    visible: card.selfClearing
                    text: "Clears by itself once its condition passes."
                    size: 11
                    color: (Theme.colorRevision, Theme.primary(0.7))
                }
                ThemeText {
                    width: parent.width
                    visible: card.resolution !== ""
                    text: card.resolution
                    size: 11.5
                    color: (Theme.colorRevision, Theme.primary(0.7))
                    wrapMode: Text.Wrap
                }

                SquareResend {
                    width: parent.width
                    visible: card.area === "resend"
                    model: root.model
                    key: card.key
                    busy: card.busy
                    resendable: card.resendable
                }
                SquareBusyLine {
                    visible: card.area === "busy"
                    text: card.busy
                }
                Column {
                    objectName: "squareForm_" + card.key
                    width: parent.width
                    visible: card.formOpen
                    spacing: 6
                    KeyRules.revealedWhole: true
                    KeyRules.onClosePart: root.closeForm(actionRow)
                    ThemeText {
                        width: parent.width
                        text: card.formOpen ? root.model.actionDetail(card.key, root.pendingAction) : ""
                        size: 12
                        color: (Theme.colorRevision, Theme.primary(0.7))
                        wrapMode: Text.Wrap
                    }
                    ThemedField {
                        objectName: "squareReason_" + card.key
                        width: parent.width
                        placeholderText: "Why (saved with your name)"
                        text: root.reason
                        onTextEdited: root.reason = text
                        onAccepted: card.confirm()
                        // The form opens ready for the reason.
                        onVisibleChanged: if (visible) forceActiveFocus(Qt.OtherFocusReason)
                    }
                    ThemedField {
                        objectName: "squareRecord_" + card.key
                        width: parent.width
                        visible: placeholderText !== ""
                        placeholderText: card.formOpen ? root.model.recordPlaceholder(card.key, root.pendingAction) : ""
                        text: root.booksRecord
                        onTextEdited: root.booksRecord = text
                        onAccepted: card.confirm()
                    }
                    ThemedCheckbox {
                        width: parent.width
                        visible: card.formOpen && root.model.asksNoSalesOrder(card.key, root.pendingAction)
                        text: "I looked for this checkout's sales order reference in Zoho Books and found none"
                        checked: root.noSalesOrder
                        onToggled: root.noSalesOrder = checked
                    }
                    Row {
                        spacing: 8
                        PrimaryButton {
                            objectName: "squareConfirm_" + card.key
                            small: true
                            text: card.formOpen ? root.model.actionTitle(card.key, root.pendingAction) : ""
                            enabled: card.canConfirm
                            onClicked: card.confirm()
                        }
                        SecondaryButton {
                            objectName: "squareCancel_" + card.key
                            small: true
                            text: "Cancel"
                            onClicked: {
                                root.pendingID = ""
                                root.pendingAction = ""
                            }
                        }
                    }
                }
                Flow {
                    id: actionRow
                    width: parent.width
                    visible: card.area === "open" && !card.formOpen && card.actions.length > 0
                    spacing: 8
                    // The delegates read the view's ids, which the linter does not follow into them.
                    // qmllint disable unqualified
                    Repeater {
                        model: card.actions
                        delegate: SecondaryButton {
                            required property int index
                            required property string modelData
                            objectName: "squareAction_" + card.key + "_" + modelData
                            small: true
                            text: card.actionTitles[index]
                            onClicked: root.openForm(card.key, modelData)
                        }
                    }
                }
                ThemeText {
                    width: parent.width
                    visible: card.area === "open" && !card.formOpen && card.actions.length === 0 && card.hint !== ""
                    text: card.hint
                    size: 11
                    color: (Theme.colorRevision, Theme.primary(0.7))
                    wrapMode: Text.Wrap
                }
                SquareNoticeLine {
                    width: parent.width
                    text: card.notice
                }
            }
        }
    }

    SecondaryButton {
        objectName: "squareReviewMore"
        visible: !root.claiming && root.model.reviewHasMore
        text: "Show more"
        small: true
        enabled: !root.model.loading
        onClicked: root.model.loadMoreNamed("review")
    }
}
