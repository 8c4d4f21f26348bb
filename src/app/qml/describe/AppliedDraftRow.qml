import QtQuick
import Tarnel

// After a draft was applied: undo it, take up the customer it named, and run the follow-ups it
// asked for. Every button waits while a draft or other work runs.
Column {
    id: root

    required property DraftSession session

    signal undo()

    // Whether the sheet wants the keys on Undo: a draft just applied is taken back from there, once
    // Undo shows and is on, wherever they were handed meanwhile.
    property bool wanted: false
    signal tookKeys()
    onWantedChanged: root.takeKeys()
    function takeKeys() {
        if (!root.wanted || !root.visible || !undoButton.visible || !undoButton.enabled)
            return
        undoButton.forceActiveFocus(Qt.TabFocusReason)
        root.tookKeys()
    }
    onVisibleChanged: root.takeKeys()

    readonly property bool busy: root.session.isDrafting || root.session.working !== ""
    readonly property var offer: root.session.pendingCustomer
    readonly property bool offered: root.offer.name !== undefined
    readonly property var applied: root.session.applied
    readonly property var followUps: root.applied.followUps !== undefined ? root.applied.followUps : []

    spacing: 8

    FlowLayout {
        availableWidth: root.width
        spacing: 8
        SecondaryButton {
            id: undoButton
            objectName: "undoDraft"
            visible: root.session.canUndo
            enabled: !root.busy
            onEnabledChanged: root.takeKeys()
            onVisibleChanged: root.takeKeys()
            symbol: "arrow.uturn.backward.circle"
            text: "Undo"
            onClicked: root.undo()
            HelpTip { text: "Put the quote back as it was before the draft"; visible: undoButton.hovered }
        }
        SecondaryButton {
            objectName: "useCustomer"
            visible: root.offered
            enabled: !root.busy
            symbol: "person.crop.circle"
            text: !root.offered ? "" : (root.offer.id !== "" ? "Use Zoho customer " + root.offer.name
                                                           : "Find " + root.offer.name + " in Customers")
            onClicked: root.session.useOfferedCustomer()
        }
        Repeater {
            model: root.followUps
            delegate: SecondaryButton {
                required property var modelData
                objectName: "followUp"
                enabled: !root.busy // qmllint disable unqualified
                text: modelData.title
                onClicked: root.session.runFollowUpNamed(modelData.id) // qmllint disable unqualified
            }
        }
    }
    ThemeText {
        width: root.width
        visible: root.offered
        text: "Using a Zoho customer changes the quote's customer and tax, and Undo then no longer covers the draft."
        size: 11
        color: Theme.colors.faintText
        wrapMode: Text.Wrap
    }
}
