import QtQuick
import QtQuick.Templates as T
import Tarnel

// A record line's item button: its SKU (or "Choose item…") over its name; it opens the line's
// catalog search.
T.AbstractButton {
    id: root
    // A click leaves the keyboard where it was; Tab reaches it.
    focusPolicy: Qt.TabFocus

    property string sku
    property string name

    topPadding: 2
    bottomPadding: 2
    implicitHeight: Math.max(22, implicitContentHeight + topPadding + bottomPadding)
    opacity: enabled ? 1 : 0.45
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: sku === "" ? "Choose item…" : sku

    contentItem: Column {
        spacing: 1
        Text {
            objectName: "itemSKU"
            width: parent.width
            text: root.sku === "" ? "Choose item…" : root.sku
            textFormat: Text.PlainText
            font: (Theme.revision, Theme.fontOf(11.5, "", "monospaced"))
            color: Theme.colors.text
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        ThemeText {
            objectName: "itemName"
            visible: root.name !== ""
            width: parent.width
            text: root.name
            size: 10
            color: Theme.colors.secondaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
    background: null

    HelpTip {
        visible: root.hovered
        text: "Choose this line's item from Tarnel's catalog"
    }
    FocusRing { control: root }
}
