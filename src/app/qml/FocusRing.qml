import QtQuick
import Tarnel

// The ring around a control that the Tab key gave the focus to; a click never shows it.
Rectangle {
    anchors.fill: parent
    anchors.margins: -3
    // Hidden, it follows no corner step: a hidden rectangle is still drawn again when it changes.
    radius: visible ? (Theme.cornerRevision, Theme.radius(9)) : 0
    color: "transparent"
    border.color: Theme.colors.accent
    border.width: 2
}
