import QtQuick
import Tarnel

// The square picture of a catalog item: its photo from the photo library on white, or while there
// is none the placeholder: the tint at 8% with a box symbol (filled for composite items). A faint
// outline goes over both.
Item {
    id: root

    property PhotoLibrary photos: null
    property string sku
    property real size: 46
    property bool composite: false
    property color tint: Theme.colors.accent

    readonly property bool large: size >= 100
    readonly property real cornerRadius: large ? 14 : 8
    readonly property bool hasPhoto: photo.hasPhoto

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: (hasPhoto ? "Photo of " : "No photo for ") + sku

    ThemeShape {
        anchors.fill: parent
        radius: root.cornerRadius
        fill: root.hasPhoto ? "transparent" : Theme.alpha(root.tint, 0.08)
    }
    SymbolIcon {
        anchors.centerIn: parent
        visible: !root.hasPhoto
        name: root.composite ? "shippingbox.fill" : "shippingbox"
        size: root.size * 0.38
        color: Theme.alpha(root.tint, root.large ? 0.5 : 1)
    }
    ItemPhotoImage {
        id: photo
        anchors.fill: parent
        library: root.photos
        sku: root.sku
        radius: root.cornerRadius
    }
    ThemeShape {
        anchors.fill: parent
        radius: root.cornerRadius
        fill: "transparent"
        stroke: (Theme.colorRevision, Theme.primary(0.12))
        strokeWidth: 1
    }
}
