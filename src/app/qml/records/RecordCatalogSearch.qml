pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// The catalog search with which a record line gets its item: a search field and at most eight
// active items of the catalog. The text belongs to the line editor, which opens and closes the
// search; Escape closes it and keeps the text.
Column {
    id: root

    required property RecordLineList lines
    required property string query

    signal queryEdited(string text)
    signal chosen(var item)
    signal closed()

    readonly property var results: lines.search(query)
    readonly property alias field: searchField

    spacing: 4
    leftPadding: 12

    ThemedField {
        id: searchField
        objectName: "catalogSearchField"
        width: root.width - root.leftPadding
        placeholderText: "Search the catalog by SKU or name"
        text: root.query
        Accessible.name: placeholderText
        onTextEdited: root.queryEdited(text)
        KeyRules.onClosePart: root.closed()
        Component.onCompleted: forceActiveFocus()
    }

    Repeater {
        model: root.results
        delegate: Item {
            id: result
            required property var modelData
            objectName: "catalogResult"
            width: root.width - root.leftPadding
            height: 24

            Rectangle {
                anchors.fill: parent
                radius: 5
                color: resultTap.pressed ? (Theme.colorRevision, Theme.primary(0.1)) : (resultHover.hovered ? (Theme.colorRevision, Theme.primary(0.06)) : "transparent")
            }
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.right: price.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Text {
                    id: resultSKU
                    text: result.modelData.sku
                    textFormat: Text.PlainText
                    font: (Theme.revision, Theme.fontOf(11.5, "", "monospaced"))
                    color: Theme.colors.text
                }
                ThemeText {
                    width: parent.width - resultSKU.width - parent.spacing
                    text: result.modelData.name
                    size: 11.5
                    color: Theme.colors.secondaryText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            ThemeText {
                id: price
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: result.modelData.price
                size: 11.5
            }
            HoverHandler { id: resultHover }
            TapHandler {
                id: resultTap
                onTapped: root.chosen(result.modelData.item)
            }
            Accessible.role: Accessible.Button
            Accessible.name: result.modelData.sku + " " + result.modelData.name
        }
    }

    ThemeText {
        objectName: "catalogSearchNote"
        readonly property string note: root.results.length === 0 ? root.lines.emptySearchNote(root.query) : ""
        visible: note !== ""
        text: note
        size: 11
        color: Theme.colors.secondaryText
    }
}
