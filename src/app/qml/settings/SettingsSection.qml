import QtQuick
import QtQuick.Layouts
import Tarnel

// The frame the settings page gives a section that has none of its own: the title with its symbol,
// then a card whose rows stand in a column, 13 points apart unless the section asks for more.
ColumnLayout {
    id: root

    property string title
    property string symbol
    property real rowSpacing: 13
    default property alias rows: column.data

    spacing: 7

    RowLayout {
        spacing: 6
        SymbolIcon {
            name: root.symbol
            size: 14
            color: Theme.colors.text
        }
        ThemeText {
            objectName: "sectionTitle"
            text: root.title
            weight: "semibold"
        }
    }
    Card {
        Layout.fillWidth: true
        implicitHeight: column.implicitHeight + 24
        ColumnLayout {
            id: column
            x: 12
            y: 12
            width: parent.width - 24
            spacing: root.rowSpacing
        }
    }
}
