import QtQuick
import QtQuick.Templates as T
import Tarnel

// The ring around the control that has the keys: from Tab, as a sheet or window opens on it, and
// again when its window comes back; a click that gave it the focus never shows it.
Rectangle {
    id: ring
    objectName: "focusRing"
    // The control whose focus the ring shows, its parent by default; a ring of no control shows.
    property T.Control control: parent as T.Control
    readonly property bool shows: control === null
                                  || (control.activeFocus && control.focusReason !== Qt.MouseFocusReason)
    anchors.fill: parent
    anchors.margins: -3
    color: "transparent"
    border.width: 2
    visible: shows

    // A hidden ring takes the theme's corners and accent only as it shows: every change to a
    // rounded rectangle draws its corners again, shown or not, and most rings are hidden. Plain
    // bindings rather than Binding objects, as a long list's rows each hold rings.
    radius: shows ? (Theme.cornerRevision, Theme.radius(9)) : 0
    border.color: shows ? Theme.colors.accent : "transparent"
}
