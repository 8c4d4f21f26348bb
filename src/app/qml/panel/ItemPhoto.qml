import QtQuick
import Tarnel

// The square picture of a catalog item. Until the photo library arrives it draws the placeholder:
// the tint at 8% with a box symbol (filled for composite items), and a faint outline.
Item {
    id: root

    property string sku
    property real size: 46
    property bool composite: false
    property color tint: Theme.colors.accent

    readonly property bool large: size >= 100
    readonly property real cornerRadius: large ? 14 : 8

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: "No photo for " + sku

    ThemeShape {
        anchors.fill: parent
        radius: root.cornerRadius
        fill: Theme.alpha(root.tint, 0.08)
        stroke: Theme.primary(0.12)
        strokeWidth: 1
    }
    SymbolIcon {
        anchors.centerIn: parent
        name: root.composite ? "shippingbox.fill" : "shippingbox"
        size: root.size * 0.38
        color: Theme.alpha(root.tint, root.large ? 0.5 : 1)
    }
}
