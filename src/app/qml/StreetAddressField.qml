import QtQuick
import Tarnel

// The street line of an address form with the suggester's places for it listed right under it.
// While the list shows, the arrows move the highlight, Return picks and Escape closes the list;
// without a list these keys pass on as in any field. Typing is reported through `edited`, so the
// owner decides what the suggester hears.
Column {
    id: root

    required property AddressSuggester suggester
    // The street text the owner holds.
    property string text
    // The field's spoken name.
    property string label
    // This street's key in the suggester.
    property string field
    property string prompt

    readonly property alias input: input
    readonly property var rows: suggester.field === field ? suggester.suggestions : []
    readonly property bool listShown: rows.length > 0

    signal edited(string text)
    // The suggestion at `row` of the list was picked.
    signal picked(int row)

    spacing: 3

    function keyPressed(event: KeyEvent) {
        if (!root.listShown)
            return
        if (event.key === Qt.Key_Up) {
            root.suggester.move(-1)
            event.accepted = true
        } else if (event.key === Qt.Key_Down) {
            root.suggester.move(1)
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            const row = root.suggester.highlighted
            if (row >= 0 && row < root.rows.length) {
                root.picked(row)
                event.accepted = true
            }
        } else if (event.key === Qt.Key_Escape) {
            root.suggester.dismiss()
            event.accepted = true
        }
    }

    ThemedField {
        id: input
        objectName: "streetInput"
        width: root.width
        text: root.text
        placeholderText: root.prompt
        Accessible.name: root.label
        onTextEdited: root.edited(input.text)
        Keys.onPressed: event => root.keyPressed(event)
    }

    Item {
        objectName: "suggestionList"
        visible: root.listShown
        width: root.width
        height: visible ? rowsColumn.height + 6 : 0

        readonly property real cornerRadius: (Theme.cornerRevision, Theme.radius(7))
        readonly property var chosenBorder: (Theme.colorRevision, Theme.chosen("border"))

        Accessible.role: Accessible.List
        Accessible.name: "Suggested addresses"

        ThemeShape {
            anchors.fill: parent
            radius: parent.cornerRadius
            fill: Theme.colors.elevated
            stroke: parent.chosenBorder !== undefined ? parent.chosenBorder : (Theme.colorRevision, Theme.primary(0.12))
            strokeWidth: 1
            dashed: (Theme.revision, Theme.dashed())
        }

        Column {
            id: rowsColumn
            x: 3
            y: 3
            width: parent.width - 6

            Repeater {
                model: root.rows
                delegate: Item {
                    id: row
                    objectName: "suggestionRow"
                    required property var modelData
                    required property int index
                    readonly property bool highlighted: row.index === root.suggester.highlighted  // qmllint disable unqualified

                    width: rowsColumn.width  // qmllint disable unqualified
                    height: texts.implicitHeight + 10

                    Accessible.role: Accessible.ListItem
                    Accessible.name: row.modelData.label

                    ThemeShape {
                        anchors.fill: parent
                        radius: Math.max((Theme.cornerRevision, Theme.radius(7)) - 3, 0)
                        fill: row.highlighted ? (Theme.colorRevision, Theme.accentTint()) : "transparent"
                    }
                    Row {
                        id: texts
                        x: 7
                        y: 5
                        width: parent.width - 14
                        spacing: 5

                        ThemeText {
                            id: mainText
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, texts.width)
                            size: 12
                            weight: "semibold"
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            text: row.modelData.main
                        }
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.modelData.secondary !== ""
                            width: Math.max(0, texts.width - mainText.width - texts.spacing)
                            size: 11.5
                            color: Theme.colors.secondaryText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            text: row.modelData.secondary
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.picked(row.index)  // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
