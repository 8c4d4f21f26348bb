import QtQuick
import Tarnel

// One labelled line of the company details: the label at the leading edge, the field after it.
Row {
    id: root

    property string label
    property string text
    property real labelWidth: 118
    readonly property alias field: field

    signal edited(string text)

    spacing: 8

    ThemeText {
        anchors.verticalCenter: parent.verticalCenter
        width: root.labelWidth
        text: root.label
        size: 12
        elide: Text.ElideRight
    }
    ThemedField {
        id: field
        objectName: "input"
        width: root.width - root.labelWidth - root.spacing
        text: root.text
        Accessible.name: root.label
        KeyRules.reachesCustomers: true
        onTextEdited: root.edited(text)
    }
}
