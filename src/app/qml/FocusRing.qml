import QtQuick
import Tarnel

// The ring around a control that the Tab key gave the focus to; a click never shows it.
Rectangle {
    id: ring
    anchors.fill: parent
    anchors.margins: -3
    color: "transparent"
    border.width: 2

    // A hidden ring takes the theme's corners and accent only as it shows: every change to a
    // rounded rectangle draws its corners again, shown or not, and most rings are hidden.
    Binding {
        target: ring
        property: "radius"
        value: (Theme.cornerRevision, Theme.radius(9))
        when: ring.visible
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: ring.border
        property: "color"
        value: Theme.colors.accent
        when: ring.visible
        restoreMode: Binding.RestoreNone
    }
}
