import QtQuick
import Tarnel

// The items of one pasted line, one a line, to replace that line and match the list again.
Column {
    id: root

    required property CabinetListSheet sheet

    spacing: 6
    // Ctrl+Return finishes the split, before the sheet's own add; a split that cannot be made yet
    // keeps what was typed.
    KeyRules.defaultKeys: KeyRules.CtrlReturn
    KeyRules.onDefaultAction: if (root.sheet.canSplit) root.sheet.commitSplit()
    onVisibleChanged: if (visible) editor.forceActiveFocus()

    ThemeText {
        width: parent.width
        text: "Put each item on its own line, with its quantity (“B30 x2”). Tarnel matches them again; the other lines keep your changes."
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    TextBox {
        width: parent.width
        height: 72

        ThemedEditor {
            id: editor
            objectName: "splitEditor"
            padding: 6
            font: (Theme.revision, Theme.fontOf(12, "", "monospaced"))
            text: root.sheet.splitText
            onTextChanged: if (text !== root.sheet.splitText) root.sheet.splitText = text
            Accessible.name: "Items on this line, one per line"
            KeyRules.onClosePart: root.sheet.closeSplit()
            // It opens on the row's own line, to be edited: the caret at its end, nothing selected, so
            // that the first Return starts the next line instead of replacing this one.
            Component.onCompleted: {
                cursorPosition = length
                if (root.visible)
                    forceActiveFocus()
            }
        }
    }
    Row {
        spacing: 8
        anchors.right: parent.right
        SecondaryButton {
            small: true
            text: "Cancel"
            onClicked: root.sheet.closeSplit()
        }
        PrimaryButton {
            objectName: "splitButton"
            small: true
            text: root.sheet.splitTitle
            enabled: root.sheet.canSplit
            onClicked: root.sheet.commitSplit()
        }
    }
}
