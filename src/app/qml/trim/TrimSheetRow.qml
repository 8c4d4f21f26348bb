import QtQuick
import Tarnel

// One kind of trim: its tick, its stock, the length (a field, or the design's length), the pieces
// to buy, and the line that says where the length comes from. Every text is the model's; a click
// anywhere highlights the row as well as reaching the control under it.
Item {
    id: root

    required property var row
    property bool pricing: false
    // The length field holds the keyboard: the sheet keeps it in step with the highlight.
    readonly property alias lengthField: length
    readonly property bool highlighted: !!root.row.highlighted

    signal highlight()
    signal ticked(bool on)
    signal chosen(string sku)
    signal lengthEdited(string text)

    implicitHeight: column.implicitHeight + 12
    Accessible.role: Accessible.ListItem
    Accessible.name: root.row.name || ""
    Accessible.selected: root.highlighted

    Rectangle {
        anchors.fill: parent
        radius: (Theme.cornerRevision, Theme.radius(8))
        color: root.highlighted ? (Theme.colorRevision, Theme.accentTint()) : "transparent"
    }
    // Outside the disabled part, so that a click highlights the row even while pricing.
    TapHandler {
        gesturePolicy: TapHandler.DragThreshold
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything
        onPressedChanged: if (pressed) root.highlight()
    }

    Column {
        id: column
        x: 8
        y: 6
        width: parent.width - 16
        spacing: 4
        enabled: !root.pricing

        Item {
            width: parent.width
            implicitHeight: Math.max(tick.implicitHeight, length.implicitHeight, picker.implicitHeight)

            ThemedCheckbox {
                id: tick
                objectName: "trimTick"
                width: 130
                anchors.verticalCenter: parent.verticalCenter
                text: root.row.name || ""
                font: (Theme.revision, Theme.fontOf(12, "medium", ""))
                checked: !!root.row.included
                // Ctrl+T and the brackets act on the highlighted row: the row Tab reached.
                onActiveFocusChanged: if (activeFocus) root.highlight()
                // The new state is read first: highlighting redraws the row from the model.
                onToggled: {
                    const on = tick.checked
                    root.highlight()
                    root.ticked(on)
                }
            }
            ThemeText {
                objectName: "trimSKU"
                x: 138
                width: 120
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.row.hasChoices
                text: root.row.sku || ""
                size: 11
                design: "monospaced"
                elide: Text.ElideRight
            }
            Dropdown {
                id: picker
                objectName: "trimProfile"
                x: 138
                width: 120
                anchors.verticalCenter: parent.verticalCenter
                visible: !!root.row.hasChoices
                showsTitle: false
                title: "Profile"
                selection: root.row.sku || ""
                options: (root.row.choices || []).map(sku => ({title: sku, value: sku}))
                onKeysInChanged: if (keysIn) root.highlight()
                onChosen: value => {
                    root.highlight()
                    root.chosen(value)
                    selection = Qt.binding(() => root.row.sku || "")
                }
            }
            ThemeText {
                objectName: "trimDesignLength"
                x: 266
                width: 90
                anchors.verticalCenter: parent.verticalCenter
                visible: !!root.row.hasDesign
                text: root.row.designLength || ""
                size: 11
            }
            ThemedField {
                id: length
                objectName: "trimLength"
                x: 266
                width: 90
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.row.hasDesign
                horizontalAlignment: TextInput.AlignHCenter
                placeholderText: root.row.placeholder || ""
                text: root.row.lengthText || ""
                Accessible.name: (root.row.name || "") + " length"
                Accessible.description: "Inches installed. Type a length, such as 120 or 10' 6\", to replace the estimate."
                onTextEdited: root.lengthEdited(text)
                onActiveFocusChanged: if (activeFocus) root.highlight()
                HelpTip {
                    text: "Inches installed. Type a length, such as 120 or 10' 6\", to replace the estimate."
                    visible: length.hovered
                }
            }
            ThemeText {
                objectName: "trimPieces"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.row.pieces || ""
                size: 11
                color: root.row.included || root.highlighted ? Theme.colors.text : Theme.colors.secondaryText
            }
        }
        ThemeText {
            objectName: "trimDetail"
            x: 22
            width: parent.width - 22
            text: root.row.detail || ""
            size: 11
            wrapMode: Text.Wrap
            // On the highlight's tint the secondary tone reads too faint.
            color: root.row.detailWarns ? Theme.colors.warning
                                        : (root.highlighted ? Theme.colors.text : Theme.colors.secondaryText)
        }
        ThemeText {
            objectName: "trimOnQuote"
            x: 22
            width: parent.width - 22
            visible: text !== ""
            text: root.row.onQuote || ""
            size: 11
            wrapMode: Text.Wrap
            color: root.highlighted ? Theme.colors.text : Theme.colors.secondaryText
        }
    }
}
