import QtQuick
import Tarnel

// The living accent behind an accent element: a glow that breathes every 3.2 s, or hues that cycle
// once every 24 s (`hue` in degrees, for the element to turn its accent by). It stands on its still
// value under reduce motion: the half glow, no hue turn. Place it behind the element, filling it.
Item {
    id: root

    property color color: Theme.colors.accent
    property bool active: true
    property real radius: 0

    readonly property string living: Theme.look.living
    readonly property bool running: active && visible && living !== "none" && !Theme.reduceMotion
    // Seconds since 2001-01-01 00:00 UTC, at most 30 times a second.
    property real seconds: 0
    readonly property var glow: (Theme.revision, Theme.livingGlow(seconds))
    readonly property real hue: active && living === "hue" ? (Theme.revision, Theme.livingHue(seconds)) : 0

    // `base` with its hue turned by the current cycle.
    function turned(base) {
        if (hue === 0 || base.hslHue < 0) return base
        return Qt.hsla((base.hslHue + hue / 360) % 1, base.hslSaturation, base.hslLightness, base.a)
    }

    Timer {
        interval: 34
        repeat: true
        running: root.running
        triggeredOnStart: true
        onTriggered: root.seconds = Date.now() / 1000 - 978307200
    }

    SoftShadow {
        visible: root.active && root.living === "breathe"
        anchors.fill: parent
        anchors.margins: -margin
        margin: 2 * 10 + 2
        radius: root.radius
        blur: root.glow.radius
        color: Theme.alpha(root.color, root.glow.opacity)
    }
}
