import QtQuick
import Tarnel

// A card: a softly filled rounded panel with a hairline border and the theme's shadow, lifting a
// point under the pointer when the theme asks for it. Give it a size or one content item.
Item {
    id: root

    default property alias content: body.data
    // A colour that tints the card; transparent for a neutral card.
    property color tint: "transparent"
    property real radius: 12

    readonly property bool tinted: tint.a > 0
    readonly property bool hovering: hover.hovered
    readonly property bool lifted: hovering && Theme.lifts
    readonly property real shapeRadius: (Theme.cornerRevision, Theme.radius(radius))
    readonly property var look: Theme.look
    readonly property color tintOf: Theme.alpha(tint, 1)

    implicitWidth: body.children.length > 0 ? body.children[0].implicitWidth : 0
    implicitHeight: body.children.length > 0 ? body.children[0].implicitHeight : 0

    transform: Translate {
        y: root.lifted ? -1 : 0
        Behavior on y {
            enabled: !Theme.reduceMotion
            NumberAnimation { duration: (Theme.revision, Theme.motion(150)); easing.type: Easing.OutQuad }
        }
    }

    SoftShadow {
        visible: root.look.shadows === "strong"
        anchors.fill: parent
        anchors.margins: -margin
        margin: 14
        radius: root.shapeRadius
        blur: 5
        offsetY: 2
        color: (Theme.colorRevision, Theme.alpha(Theme.shadowTint(), root.look.shadowColor === "accent" ? 0.2 : 0.1))
    }
    SoftShadow {
        anchors.fill: parent
        anchors.margins: -margin
        margin: 22
        radius: root.shapeRadius
        blur: 8
        offsetY: 4
        color: (Theme.colorRevision, Theme.alpha(Theme.shadowTint(), 0.16))
        opacity: root.lifted ? 1 : 0
        // Hidden once faded out: a clear shadow is painted again whenever its card resizes.
        visible: opacity > 0
        Behavior on opacity {
            enabled: !Theme.reduceMotion
            NumberAnimation { duration: (Theme.revision, Theme.motion(150)); easing.type: Easing.OutQuad }
        }
    }
    ThemeShape {
        readonly property var chosenBorder: (Theme.colorRevision, Theme.chosen("border"))
        anchors.fill: parent
        radius: root.shapeRadius
        fill: root.tinted ? Theme.alpha(root.tint, 0.09) : (Theme.colorRevision, Theme.primary(0.035))
        stroke: root.tinted ? Theme.alpha(root.tint, (Theme.revision, Theme.stroke(0.1)))
                            : (chosenBorder !== undefined ? chosenBorder : Theme.primary((Theme.revision, Theme.stroke(0.1))))
        strokeWidth: 1
        dashed: (Theme.revision, Theme.dashed())
    }
    Item {
        id: body
        anchors.fill: parent
    }
    HoverHandler { id: hover }
}
