import QtQuick
import Tarnel

// The line between two panes: the palette's chosen border colour, else the desktop's divider tone;
// nothing, and no space, when the theme turns dividers off.
Rectangle {
    readonly property var chosenBorder: (Theme.colorRevision, Theme.chosen("border"))
    // Laid out across a row of panes unless told otherwise.
    property bool vertical: true
    // Whether the place wants a line here at all (a list draws none above its first row).
    property bool wanted: true

    visible: wanted && Theme.look.dividers
    implicitWidth: vertical ? (visible ? 1 : 0) : 0
    implicitHeight: vertical ? 0 : (visible ? 1 : 0)
    color: chosenBorder !== undefined ? chosenBorder : Theme.primary(Theme.dark ? 0.14 : 0.1)
}
