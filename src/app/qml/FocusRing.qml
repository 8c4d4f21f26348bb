import QtQuick
import Tarnel

// The ring around a control that the Tab key gave the focus to; a click never shows it.
Rectangle {
    anchors.fill: parent
    anchors.margins: -3
    radius: (Theme.cornerRevision, Theme.radius(9))
    color: "transparent"
    border.color: Theme.colors.accent
    border.width: 2
}
