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
    visible: size < 1.0

    contentItem: Rectangle {
        implicitWidth: control.hovered || control.pressed ? 8 : 6
        implicitHeight: 24
        radius: width / 2
        color: Theme.primary((Theme.colorRevision, control.pressed ? 0.55 : (control.hovered ? 0.45 : 0.36)))
    }
}
