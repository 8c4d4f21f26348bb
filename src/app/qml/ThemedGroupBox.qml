import QtQuick
import Tarnel

// A titled box: a symbol and a label over a softly filled rounded panel that holds a column of
// content, padded 12 points and as wide as the box.
Column {
    id: root

    property string title
    property string symbol: ""
    property real padding: 12
    property real contentSpacing: 12
    default property alias content: body.data

    spacing: 6
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    Row {
        spacing: 6
        leftPadding: 2
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol !== ""
            name: root.symbol
            size: 13
            color: Theme.colors.secondaryText
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            weight: "semibold"
        }
    }

    Item {
        width: root.width
        height: body.implicitHeight + 2 * root.padding
        ThemeShape {
            anchors.fill: parent
            radius: (Theme.cornerRevision, Theme.radius(8))
            fill: (Theme.colorRevision, Theme.primary(0.035))
            stroke: Theme.primary((Theme.revision, Theme.stroke(0.12)))
        }
        Column {
            id: body
            x: root.padding
            y: root.padding
            width: parent.width - 2 * root.padding
            spacing: root.contentSpacing
        }
    }
}
