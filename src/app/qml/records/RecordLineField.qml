import QtQuick
import Tarnel

// One editable text of a record line, found by the line's identifier: every keystroke writes the
// whole text through the editor's line list, so the field stays with its line when lines move.
// A vertical field grows from one to four lines as the text wraps, then scrolls.
Item {
    id: root

    required property RecordLineList lines
    required property string lineID
    // "description", "quantity", "rate" or "name".
    required property string field
    required property string value
    required property string label
    property bool vertical: false

    readonly property real lineHeight: oneLine.implicitHeight
    readonly property Item input: vertical ? editor : oneLine

    implicitWidth: 120
    implicitHeight: vertical ? scroller.implicitHeight : oneLine.implicitHeight

    ThemedField {
        id: oneLine
        objectName: "lineField_" + root.field
        visible: !root.vertical
        enabled: root.enabled
        anchors.fill: parent
        text: root.value
        Accessible.name: root.label
        onTextEdited: root.lines.setText(root.lineID, root.field, text)
    }

    TextBox {
        id: scroller
        visible: root.vertical
        anchors.fill: parent
        leastHeight: oneLine.implicitHeight
        mostHeight: linesTall(4)

        ThemedEditor {
            id: editor
            objectName: "lineEditor_" + root.field
            enabled: root.enabled
            text: root.value
            padding: 4
            Accessible.name: root.label
            onTextChanged: if (activeFocus && text !== root.value) root.lines.setText(root.lineID, root.field, text)
        }
    }
}
