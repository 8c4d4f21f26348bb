import QtQuick
import Tarnel

// A keyboard shortcut as a small key cap, optionally followed by what it does.
Row {
    id: root

    property string keys
    property string label
    // The label's size and colour, for a strip set in a smaller or quieter text.
    property real labelSize: 13
    property color labelColor: Theme.colors.text

    spacing: 5

    Item {
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: cap.implicitWidth + 10
        implicitHeight: cap.implicitHeight + 3
        width: implicitWidth
        height: implicitHeight

        ThemeShape {
            anchors.fill: parent
            radius: (Theme.cornerRevision, Theme.radius(4))
            fill: (Theme.colorRevision, Theme.primary(0.07))
            stroke: (Theme.colorRevision, Theme.primary(0.12))
            strokeWidth: 1
        }
        ThemeText {
            id: cap
            anchors.centerIn: parent
            text: root.keys
            size: 10.5
            weight: "medium"
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1
        }
    }
    ThemeText {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.label !== ""
        text: root.label
        size: root.labelSize
        color: root.labelColor
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: label === "" ? keys : keys + " " + label
}
