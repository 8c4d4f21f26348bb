import QtQuick
import QtQuick.Templates as T
import Tarnel

// One record in the result list: its number and date, its customer, its status and the kind's
// figure. A click anywhere on it selects it.
T.AbstractButton {
    id: root
    // Clicks leave the keyboard with the search field.
    focusPolicy: Qt.NoFocus

    // The row as `DocumentModel` publishes it.
    property var row: ({})
    property string symbol: ""
    property bool selected: false

    readonly property color accent: Theme.colors.accent
    // The selection's tint takes the secondary colour below 4.5:1, so a selected row's lines
    // are drawn in the text colour.
    readonly property color lineColor: selected ? Theme.colors.text : Theme.colors.secondaryText

    hoverEnabled: true
    implicitHeight: content.implicitHeight + 2 * (Theme.revision, Theme.spacing(12))
    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessibleName || ""

    background: SelectableRow {
        selected: root.selected
        accent: root.accent
    }

    // Our own control: no style replaces this item, so building it at once loses nothing.
    contentItem: Item {  // qmllint disable deferred-property-id
        Row {
            id: content
            x: 12
            y: (Theme.revision, Theme.spacing(12))
            width: parent.width - 24
            spacing: 10

            SymbolIcon {
                y: 2
                name: root.symbol
                size: 20
                color: root.accent
            }
            Column {
                width: parent.width - 32
                spacing: 6
                Item {
                    width: parent.width
                    implicitHeight: Math.max(numberText.implicitHeight, dateText.implicitHeight)
                    Text {
                        id: numberText
                        objectName: "rowNumber"
                        width: Math.min(implicitWidth, parent.width - dateText.implicitWidth - 2)
                        text: root.row.number || ""
                        textFormat: Text.PlainText
                        font: (Theme.revision, Theme.fontOf(13, "semibold", "monospaced"))
                        color: Theme.colors.text
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    ThemeText {
                        id: dateText
                        anchors.right: parent.right
                        text: root.row.date || ""
                        size: 11
                        color: root.lineColor
                    }
                }
                PersonName {
                    width: parent.width
                    text: root.row.customer || ""
                    size: 12
                }
                Item {
                    width: parent.width
                    implicitHeight: Math.max(statusText.implicitHeight, figureText.implicitHeight)
                    ThemeText {
                        id: statusText
                        width: Math.min(implicitWidth, parent.width - figureText.implicitWidth - 4)
                        text: root.row.status || ""
                        size: 11
                        color: root.lineColor
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    ThemeText {
                        id: figureText
                        objectName: "rowFigure"
                        anchors.right: parent.right
                        text: root.row.figure || ""
                        size: 11
                        color: root.lineColor
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
