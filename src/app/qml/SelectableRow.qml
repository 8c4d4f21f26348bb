import QtQuick
import Tarnel

// One row of a list: a hover wash, the theme's selected look (bar and tint, filled, or outlined),
// a faint outline for a marked row, the selection glow and the living accent.
Item {
    id: root

    default property alias content: body.data
    property bool selected: false
    property color accent: Theme.colors.accent
    property bool marked: false
    // Corner radius; below 0 for the theme's standard row radius.
    property real radius: -1

    // False where only the list's own highlight may mark a row (the palette: a row that comes
    // to lie under a resting pointer must not look pointed at).
    property bool showsHover: true

    readonly property bool hovering: hover.hovered && showsHover
    readonly property bool lifted: hovering && Theme.lifts
    readonly property var look: Theme.look
    readonly property real shapeRadius: radius >= 0 ? radius : (Theme.cornerRevision, Theme.radius(10))
    readonly property color livingAccent: living.turned(accent)
    readonly property real selectionTint: look.selection === "fill" ? 0.24 : (look.selection === "outline" ? 0.07 : 0.14)
    readonly property var chosenSelection: (Theme.colorRevision, Theme.chosen("selection"))
    readonly property var chosenHover: (Theme.colorRevision, Theme.chosen("hover"))

    implicitHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0
    implicitWidth: body.children.length > 0 ? body.children[0].implicitWidth : 0

    transform: Translate {
        y: root.lifted ? -1 : 0
        Behavior on y {
            enabled: !Theme.reduceMotion
            NumberAnimation { duration: (Theme.revision, Theme.motion(150)); easing.type: Easing.OutQuad }
        }
    }

    SoftShadow {
        anchors.fill: parent
        anchors.margins: -margin
        margin: 16
        radius: root.shapeRadius
        blur: 6
        offsetY: 3
        color: Theme.alpha(root.look.shadowColor === "accent" ? root.accent : "black", 0.14)
        // Hidden rather than clear while not lifted: a clear shadow is painted again whenever its row resizes.
        visible: root.lifted
    }
    LivingAccent {
        id: living
        anchors.fill: parent
        color: root.accent
        active: root.selected
        radius: root.shapeRadius
    }
    SoftShadow {
        visible: root.selected && root.look.glow
        anchors.fill: parent
        anchors.margins: -margin
        margin: 14
        radius: root.shapeRadius
        blur: 6
        color: Theme.alpha(root.livingAccent, 0.35)
    }
    ThemeShape {
        id: background
        anchors.fill: parent
        radius: root.shapeRadius
        fill: root.selected ? (root.chosenSelection !== undefined ? root.chosenSelection : Theme.alpha(root.livingAccent, root.selectionTint))
                            : (root.hovering ? (root.chosenHover !== undefined ? root.chosenHover : (Theme.colorRevision, Theme.primary(0.05))) : "transparent")
        stroke: root.selected && root.look.selection === "outline" ? root.livingAccent
                                                                   : (root.marked ? Theme.alpha(root.livingAccent, 0.32) : "transparent")
        strokeWidth: root.selected && root.look.selection === "outline" ? 1.5 : 1
        dashed: (Theme.revision, Theme.dashed())
    }
    ThemeShape {
        visible: root.selected && root.look.selection === "bar"
        shape: "capsule"
        x: 0
        y: 12
        width: 3
        height: Math.max(0, root.height - 24)
        fill: root.livingAccent
    }
    Item {
        id: body
        anchors.fill: parent
    }
    HoverHandler { id: hover }
}
