import QtQuick
import Tarnel

// A small capsule label in a tint: the review's facts, its "Assumed" marks and stock notes.
Rectangle {
    id: root

    property string text
    property color tint: Theme.colors.accent

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    // A touch lighter than the tint's usual wash, so that the tinted text keeps its contrast.
    color: Theme.alpha(root.tint, 0.12)

    ThemeText {
        id: label
        anchors.centerIn: parent
        text: root.text
        size: 10.5
        weight: "medium"
        color: root.tint
    }
}
