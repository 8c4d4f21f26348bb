import QtQuick
import Tarnel

// One figure of the item detail in a card: a title, the value large, and a caption. A stock card
// is tinted and draws its value in the accent colour.
Card {
    id: root

    property string title
    property string value
    property string caption
    property bool stock: false
    property string help: ""

    tint: stock ? Theme.colors.accent : "transparent"
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        padding: 15
        spacing: 9
        ThemeText {
            text: root.title
            size: 11.5
            weight: "medium"
            color: Theme.colors.secondaryText
        }
        Text {
            objectName: "metricValue"
            width: parent.width - 30
            text: root.value
            textFormat: Text.PlainText
            font: (Theme.revision, Theme.fontOf(28, "semibold", "rounded"))
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: font.pointSize / 2
            maximumLineCount: 1
            elide: Text.ElideRight
            color: root.stock ? Theme.colors.accent : Theme.colors.text
        }
        ThemeText {
            width: parent.width - 30
            text: root.caption
            size: 11
            color: Theme.colors.secondaryText
            elide: Text.ElideRight
        }
    }
    HelpTip {
        text: root.help
        visible: root.hovering && root.help !== ""
    }
}
