import QtQuick
import Tarnel

// A small amount entry of the refund editor. What is typed stays apart from the model's value
// until Return or leaving the field takes it; while it is not taken, or not an amount, the model
// knows, so that Start waits.
ThemedField {
    id: root

    required property RefundEditorView editor
    // The field's name among the editor's unreadable fields.
    required property string name
    required property string label
    // The model's value, as decimal text (money with two decimals).
    property string value: "0"

    signal applied(string amount)

    // The text last shown or taken, and whether the user typed since.
    property string synced: ""
    property bool edited: false

    implicitWidth: 64
    horizontalAlignment: TextInput.AlignRight
    placeholderText: label
    Accessible.name: label

    function show(amount: string) {
        synced = amount
        text = amount
        edited = false
    }
    function flag(against: string): bool {
        return !editor.isAmount(text) || !editor.readsAs(text, against)
    }
    function commit() {
        if (edited && editor.isAmount(text)) {
            synced = text
            edited = false
            if (!editor.readsAs(text, value))
                applied(text)
        } else {
            show(value)
        }
        editor.markUnreadable(name, flag(value))
    }

    Component.onCompleted: show(value)
    Component.onDestruction: editor.markUnreadable(name, false)
    // The model hears of it on a later turn: telling it now would redraw this value inside its own change.
    function report() {
        editor.markUnreadable(name, flag(value))
    }
    // What the model now holds shows at once, focused or not: after "Everything" a field still
    // showing what was typed before would read as the amount refunded.
    onValueChanged: {
        show(value)
        Qt.callLater(report)  // qmllint disable type
    }
    onTextEdited: {
        if (text !== synced)
            edited = true
        editor.markUnreadable(name, flag(value))
    }
    onAccepted: commit()
    onActiveFocusChanged: {
        if (!activeFocus)
            commit()
    }
}
