import QtQuick
import QtQuick.Templates as T
import Tarnel

// The toolkit's scroll bar for a scrolling area: a thin themed thumb, shown only while the content
// is taller than the area, that the pointer can drag and that widens under it.
T.ScrollBar {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 2
    minimumSize: 0.1
    // The most room the bar takes across, widened under the pointer: what content kept clear of it reserves.
    readonly property real breadth: 12
    visible: size < 1.0

    contentItem: Rectangle {
        // Thin across, as long as the scrolled part is along; a horizontal bar lies on its side.
        readonly property real thickness: control.hovered || control.pressed ? control.breadth - 2 * control.padding : 6
        implicitWidth: control.horizontal ? 24 : thickness
        implicitHeight: control.horizontal ? thickness : 24
        radius: Math.min(width, height) / 2
        color: Theme.primary((Theme.colorRevision, control.pressed ? 0.55 : (control.hovered ? 0.45 : 0.36)))
    }
}
