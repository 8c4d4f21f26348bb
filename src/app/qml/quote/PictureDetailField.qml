import QtQuick
import Tarnel

// One labelled picture detail: the label in a fixed column, then the field with its prompt; the
// tooltip says an empty field falls back on the quote's customer.
Row {
    id: root

    property string label
    property string text
    property string prompt
    property string tip
    readonly property alias field: field

    // The label's column grows with the text size, and never cuts the label.
    readonly property real labelRoom: Math.ceil(Math.max(52 * Math.max(1, (Theme.revision, Theme.textSize)),
                                                         labelText.implicitWidth))

    signal edited(string text)

    spacing: 8

    ThemeText {
        id: labelText
        anchors.verticalCenter: parent.verticalCenter
        width: root.labelRoom
        text: root.label
        size: 11
        elide: Text.ElideRight
    }
    ThemedField {
        id: field
        objectName: "input"
        width: root.width - root.labelRoom - root.spacing
        font: (Theme.revision, Theme.fontOf(11, "", ""))
        text: root.text
        placeholderText: root.prompt
        Accessible.name: root.label + " on quote picture"
        onTextEdited: root.edited(text)
        HelpTip {
            visible: root.tip !== "" && field.hovered
            text: root.tip
        }
    }
}
