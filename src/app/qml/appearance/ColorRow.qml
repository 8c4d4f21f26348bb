import QtQuick
import Tarnel

// One base colour of the look being edited: its well, label and hint, the hex field that stores
// only on Return, and the contrast it reads at. `row` is one of the editor model's colour rows.
Row {
    id: root

    required property ThemeEditorModel editor
    required property themeColorRow row
    // Extra colours: the well takes opacity, the field fits eight digits and the row can go back
    // to its automatic rule.
    property bool extra: false

    readonly property string value: row.value
    spacing: 10
    width: parent ? parent.width : implicitWidth

    ColorWell {
        objectName: "colorWell"
        anchors.verticalCenter: parent.verticalCenter
        title: root.row.label
        value: root.row.color
        hex: root.value
        onClicked: root.extra ? root.editor.pickExtra(root.row.key) : root.editor.pickColor(root.row.key)
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1
        width: root.width - x - 6 - hex.width - trailing.width - root.spacing * 3
        ThemeText {
            text: root.row.label
            size: 12.5
            weight: "medium"
        }
        ThemeText {
            objectName: "colorHint"
            width: parent.width
            text: root.row.hint
            size: 10.5
            color: Theme.colors.secondaryText
            elide: Text.ElideRight
        }
    }
    Item { width: 6; height: 1 }
    ThemedField {
        id: hex
        objectName: "hexField"
        anchors.verticalCenter: parent.verticalCenter
        width: root.extra ? 92 : 78
        placeholderText: "Hex"
        font: (Theme.revision, Theme.fontOf(11.5, "", "monospaced"))
        Accessible.name: root.row.label + " hex value"
        Component.onCompleted: text = root.value
        onAccepted: text = root.extra ? root.editor.commitExtra(root.row.key, text)
                                      : root.editor.commitColor(root.row.key, text)
        Connections {
            target: root
            function onValueChanged() { hex.text = root.value }
        }
    }
    Row {
        id: trailing
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.spacing
        Item {
            visible: root.extra
            width: 78
            height: automaticButton.implicitHeight
            SecondaryButton {
                id: automaticButton
                objectName: "automaticButton"
                visible: root.row.isSet
                small: true
                text: "Automatic"
                onClicked: root.editor.setAutomatic(root.row.key)
                HoverHandler { id: automaticHover }
                HelpTip { visible: automaticHover.hovered; text: "Work it out from the colors above again" }
            }
            ThemeText {
                visible: !root.row.isSet
                anchors.verticalCenter: parent.verticalCenter
                text: "Automatic"
                size: 10.5
                color: Theme.colors.secondaryText
            }
        }
        ContrastMark {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.row.hasRatio
            ratio: root.row.ratio
            passes: root.row.passes
            tooltip: root.row.tooltip
        }
        // Extra colours without a ratio keep the column's room.
        Item { visible: root.extra && !root.row.hasRatio; width: 78; height: 14 }
    }
}
