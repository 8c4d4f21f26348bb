import QtQuick
import Tarnel

// A small capsule in a mark's colour: a row's mark, or a count in the review's header.
Rectangle {
    id: root

    property string text
    property color tint
    property real size: 10
    property string weight: "semibold"
    property real horizontal: 6
    property real vertical: 1

    implicitWidth: label.implicitWidth + 2 * horizontal
    implicitHeight: label.implicitHeight + 2 * vertical
    radius: height / 2
    color: Theme.alpha(tint, 0.15)

    ThemeText {
        id: label
        anchors.centerIn: parent
        text: root.text
        size: root.size
        weight: root.weight
        color: root.tint
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1
    }
}
