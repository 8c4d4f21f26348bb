import QtQuick
import Tarnel

// A box for the words of the sheet: the description, or the change to a shown draft. The sheet
// holds the text; the box shows it and hands back every edit.
Item {
    id: root

    property string text
    property string placeholder
    property string label
    // Whether the sheet wants the keyboard in this box.
    property bool wanted: false

    signal edited(string text)
    signal focused()

    readonly property alias editor: editor

    function takeFocus() { editor.forceActiveFocus() }

    onWantedChanged: if (wanted && visible) editor.forceActiveFocus()
    onVisibleChanged: if (wanted && visible) editor.forceActiveFocus()
    // A box disabled while something ran lost the keyboard; it takes it back when wanted.
    onEnabledChanged: if (wanted && visible && enabled) editor.forceActiveFocus()

    TextBox {
        anchors.fill: parent

        ThemedEditor {
            id: editor
            textFormat: TextEdit.PlainText
            text: root.text
            placeholderText: root.placeholder
            font: (Theme.revision, Theme.fontOf(13, "", ""))
            Accessible.name: root.label
            onTextChanged: if (text !== root.text) root.edited(text)
            onActiveFocusChanged: if (activeFocus) root.focused()
        }
    }
}
