import QtQuick
import Tarnel

// The frame of an input in the theme's field look: filled, outlined or underlined, with its hover
// fill and its accent border under focus.
Item {
    id: root

    property bool hovering: false
    property bool focused: false

    readonly property string fields: Theme.look.fields
    readonly property real fieldRadius: (Theme.cornerRevision, Theme.radius(7))
    readonly property var chosenInput: (Theme.colorRevision, Theme.chosen("input"))
    readonly property var chosenBorder: (Theme.colorRevision, Theme.chosen("border"))
    readonly property real restingOpacity: fields === "filled" ? 0.13 : (fields === "outlined" ? 0.3 : 0.35)
    readonly property color borderColor: focused ? Theme.colors.accent
                                                 : (chosenBorder !== undefined ? chosenBorder : Theme.primary((Theme.revision, Theme.stroke(restingOpacity))))
    readonly property color fillColor: {
        if (fields === "filled") return chosenInput !== undefined ? chosenInput : (Theme.colorRevision, Theme.primary(hovering ? 0.09 : 0.05))
        if (fields === "outlined") return hovering ? (Theme.colorRevision, Theme.primary(0.05)) : "transparent"
        return hovering ? (Theme.colorRevision, Theme.primary(0.04)) : "transparent"
    }

    ThemeShape {
        anchors.fill: parent
        radius: root.fields === "underline" ? 0 : root.fieldRadius
        fill: root.fillColor
        stroke: root.fields === "underline" ? "transparent" : root.borderColor
        strokeWidth: root.fields === "outlined" && root.focused ? 1.5 : 1
        dashed: (Theme.revision, Theme.dashed())
        Behavior on fill {
            enabled: !Theme.reduceMotion
            ColorAnimation { duration: (Theme.revision, Theme.motion(120)); easing.type: Easing.OutQuad }
        }
    }
    ThemeShape {
        visible: root.fields === "underline"
        shape: "line"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.focused ? 1.5 : 1
        stroke: root.borderColor
        dashed: (Theme.revision, Theme.dashed())
    }
}
