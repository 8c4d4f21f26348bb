import QtQuick
import Tarnel

// The bottom of the item and package edit sheets: the form's problem once something changed, the
// editor's message and result, where a save goes, and Cancel or Done, Reopen and Save.
Column {
    id: root

    property string noun
    property bool isDemo
    property bool hasChanges
    property string problem
    property string message
    property string result
    property bool isSaving
    property bool showsReopen
    property bool canSave

    signal closeRequested()
    signal reopenRequested()
    signal saveRequested()

    spacing: 10

    ThemeText {
        objectName: "editSheetProblem"
        visible: root.hasChanges && root.problem !== ""
        width: root.width
        size: 11.5
        color: Theme.colors.warning
        wrapMode: Text.Wrap
        text: root.problem
    }
    ThemeText {
        objectName: "editSheetMessage"
        visible: root.message !== ""
        width: root.width
        size: 12
        color: Theme.colors.warning
        wrapMode: Text.Wrap
        text: root.message
    }
    Row {
        objectName: "editSheetResult"
        visible: root.result !== ""
        width: root.width
        spacing: 6
        SymbolIcon {
            id: doneSymbol
            name: "checkmark.circle"
            size: 13
            color: Theme.colors.secondaryText
        }
        ThemeText {
            width: parent.width - doneSymbol.width - 6
            size: 12
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: root.result
        }
    }
    ThemeText {
        objectName: "editSheetWhere"
        visible: !root.isDemo
        width: root.width
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: "Saved in Zoho Inventory for your organization by the Planwright, with your own Zoho connection there."
    }
    Item {
        width: root.width
        height: Math.max(closeButton.implicitHeight, saveButton.implicitHeight)
        SecondaryButton {
            id: closeButton
            objectName: "editSheetClose"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.result !== "" && !root.hasChanges ? "Done" : "Cancel"
            enabled: !root.isSaving
            onClicked: root.closeRequested()
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            SecondaryButton {
                id: reopenButton
                objectName: "editSheetReopen"
                visible: root.showsReopen
                text: "Reopen"
                onClicked: root.reopenRequested()
                HelpTip {
                    text: "Read the " + root.noun + " from Zoho again. Changes that weren't saved are dropped."
                    visible: reopenButton.hovered
                }
            }
            PrimaryButton {
                id: saveButton
                objectName: "editSheetSave"
                text: root.isSaving ? "Saving…" : "Save"
                enabled: root.canSave
                onClicked: root.saveRequested()
                HelpTip {
                    text: "Save in Zoho Inventory · " + PanelLabels.key("⌘↩")
                    visible: saveButton.hovered
                }
            }
        }
    }
}
