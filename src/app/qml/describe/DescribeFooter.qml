import QtQuick
import Tarnel

// The foot of the describe sheet: without a draft, the microphone, Close and "Draft quote"; with
// one, the change box with "Change draft" and the microphone above Discard, Close and the apply
// button. Each control is enabled on
// its own conditions; the session checks them again.
Item {
    id: root

    required property DraftSession session
    required property var review
    required property Dictation dictation
    property bool hasReview: false
    property bool canDraft: false
    property string description: ""
    property string change: ""
    property bool changeEnabled: true
    property bool changeWanted: false

    signal submitted()
    signal escaped()
    signal applied()
    signal changeEdited(string text)
    signal changeFocused()
    signal dictationToggled()

    readonly property bool working: root.session.working !== ""
    readonly property bool dictating: root.dictation.isActive
    readonly property string submitHint: PanelLabels.key("⌘↩")

    function takeChangeFocus() { changeBox.takeFocus() }

    implicitHeight: root.hasReview ? withReview.implicitHeight : withoutReview.implicitHeight

    Item {
        id: withoutReview
        width: parent.width
        visible: !root.hasReview
        implicitHeight: Math.max(closeButton.implicitHeight, draftButton.implicitHeight, microphone.implicitHeight)

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            DictationMicrophone {
                id: microphone
                anchors.verticalCenter: parent.verticalCenter
                dictation: root.dictation
                allowed: root.canDraft
                onToggled: root.dictationToggled()
            }
            ThemeText {
                objectName: "dictateCaption"
                anchors.verticalCenter: parent.verticalCenter
                text: root.dictating ? "" : "Dictate"
                size: 12
                color: Theme.colors.secondaryText
            }
        }

        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            SecondaryButton {
                id: closeButton
                objectName: "closeSheet"
                text: "Close"
                enabled: !root.working
                onClicked: root.escaped()
            }
            PrimaryButton {
                id: draftButton
                objectName: "draftQuote"
                text: "Draft quote"
                symbol: "sparkles"
                enabled: root.canDraft && !root.dictating && root.description.trim() !== ""
                onClicked: root.submitted()
                HelpTip { text: "Draft the quote from your words \u00B7 " + root.submitHint; visible: draftButton.hovered }
            }
        }
    }

    Column {
        id: withReview
        width: parent.width
        visible: root.hasReview
        spacing: 8

        Item {
            width: parent.width
            implicitHeight: Math.max(58, changeColumn.implicitHeight)
            DescribeWordsBox {
                id: changeBox
                objectName: "changeBox"
                width: parent.width - changeColumn.width - 8
                height: 58
                enabled: root.changeEnabled
                visible: root.hasReview
                text: root.change
                label: "What to change"
                placeholder: "Say or type what to change: \u201Cmake the uppers 42 tall\u201D, \u201Cno assembly fee\u201D, \u201Cadd a pantry\u201D"
                wanted: root.changeWanted
                onEdited: text => root.changeEdited(text)
                onFocused: root.changeFocused()
            }
            Column {
                id: changeColumn
                anchors.right: parent.right
                spacing: 6
                SecondaryButton {
                    id: changeButton
                    objectName: "changeDraft"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Change draft"
                    enabled: root.canDraft && !root.dictating && root.change.trim() !== ""
                    onClicked: root.submitted()
                    HelpTip { text: "Change the draft with what you typed \u00B7 " + root.submitHint; visible: changeButton.hovered }
                }
                DictationMicrophone {
                    anchors.horizontalCenter: parent.horizontalCenter
                    dictation: root.dictation
                    allowed: root.canDraft
                    onToggled: root.dictationToggled()
                }
            }
        }

        Item {
            width: parent.width
            implicitHeight: Math.max(discardButton.implicitHeight, applyButton.implicitHeight)
            SecondaryButton {
                id: discardButton
                objectName: "discardDraft"
                anchors.verticalCenter: parent.verticalCenter
                text: "Discard"
                destructive: true
                enabled: !root.working
                onClicked: root.session.discard()
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                SecondaryButton {
                    objectName: "closeSheet"
                    text: "Close"
                    enabled: !root.working
                    onClicked: root.escaped()
                }
                PrimaryButton {
                    id: applyButton
                    objectName: "applyDraft"
                    text: root.review.applyTitle !== undefined ? root.review.applyTitle : "Apply"
                    enabled: root.review.applyDisabled === false && !root.session.busy && !root.dictating
                    onClicked: root.applied()
                }
            }
        }
    }
}
