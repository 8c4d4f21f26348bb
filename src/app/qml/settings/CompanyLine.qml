import QtQuick
import Tarnel

// One labelled line of the company details: the label at the leading edge, the field after it.
Row {
    id: root

    property string label
    property string text
    property real labelWidth: 118
    readonly property alias field: field
    // What the label takes whole, at the text size: its room never cuts it.
    readonly property real labelNeeds: labelText.implicitWidth
    readonly property real labelRoom: Math.ceil(Math.max(labelWidth, labelNeeds))
    // The field's width that shows the whole of its text.
    readonly property real textNeeds: Math.ceil(field.contentWidth + field.leftPadding + field.rightPadding) + 2

    signal edited(string text)

    spacing: 8

    ThemeText {
        id: labelText
        objectName: "label"
        anchors.verticalCenter: parent.verticalCenter
        width: root.labelRoom
        text: root.label
        size: 12
        elide: Text.ElideRight
    }
    ThemedField {
        id: field
        objectName: "input"
        width: root.width - root.labelRoom - root.spacing
        text: root.text
        Accessible.name: root.label
        KeyRules.reachesCustomers: true
        onTextEdited: root.edited(text)
    }
}
