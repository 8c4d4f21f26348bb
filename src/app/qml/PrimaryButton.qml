import QtQuick
import QtQuick.Templates as T
import Tarnel

// The main action of a view, in the theme's button look (gradient, flat or outline), with hover
// and press feedback, the theme's shadow, its glow and the living accent.
T.Button {
    id: root
    // A click leaves the keyboard where it was (the panel keeps it in its search field); Tab reaches it.
    focusPolicy: Qt.TabFocus

    // The small control size: tighter padding.
    property bool small: false
    // A symbol before the title; none by default.
    property string symbol: ""

    readonly property var look: Theme.look
    readonly property bool outline: look.buttons === "outline"
    readonly property bool hovering: hovered && enabled
    readonly property bool liveHover: hovering && !pressed
    readonly property var chosenHover: (Theme.colorRevision, Theme.chosen("accentHover"))
    readonly property color outlineColor: (Theme.colorRevision, Theme.outlineButtonColor(liveHover))
    readonly property real shapeRadius: (Theme.cornerRevision, Theme.radius(7))
    readonly property bool accentTint: look.shadowColor === "accent"
    readonly property real shadowOpacity: look.shadows === "soft" ? (accentTint ? 0.3 : 0.18) : (look.shadows === "strong" ? (accentTint ? 0.45 : 0.3) : 0)
    readonly property real shadowBlur: look.shadows === "soft" ? (accentTint ? 3 : 1.5) : (look.shadows === "strong" ? (accentTint ? 6 : 4) : 0)
    readonly property real shadowDrop: look.shadows === "soft" ? 1 : (look.shadows === "strong" ? 2 : 0)

    font: {
        const resolved = Theme.font
        resolved.weight = Font.DemiBold
        return resolved
    }
    leftPadding: small ? 8 : 12
    rightPadding: leftPadding
    topPadding: small ? 3 : 5
    bottomPadding: topPadding
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    opacity: enabled ? 1 : 0.45
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Row {
        spacing: 5
        // A change of symbol cross-fades. Made for the first symbol: most buttons show none, and
        // a sheet's first frame waits for what its buttons make.
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol !== ""
            active: root.symbol !== "" || item !== null
            sourceComponent: SwapSymbol {
                systemName: root.symbol // qmllint disable unqualified
                size: 13
                color: root.outline ? root.outlineColor : living.turned(Theme.colors.buttonText) // qmllint disable unqualified
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: root.outline ? root.outlineColor : living.turned(Theme.colors.buttonText)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
    }

    // Our own control: no style replaces this item, so building it at once loses nothing.
    background: Item {  // qmllint disable deferred-property-id
        implicitHeight: 22
        SoftShadow {
            visible: root.enabled && !root.outline && root.shadowOpacity > 0
            anchors.fill: parent
            anchors.margins: -margin
            margin: 14
            radius: root.shapeRadius
            blur: root.shadowBlur
            offsetY: root.shadowDrop
            color: (Theme.colorRevision, Theme.alpha(Theme.shadowTint(), root.shadowOpacity))
        }
        SoftShadow {
            visible: root.enabled && root.look.glow
            anchors.fill: parent
            anchors.margins: -margin
            margin: 16
            radius: root.shapeRadius
            blur: 7
            color: Theme.alpha(living.turned(Theme.colors.button), 0.55)
        }
        LivingAccent {
            id: living
            anchors.fill: parent
            color: Theme.colors.button
            active: root.enabled
            radius: root.shapeRadius
        }
        ThemeShape {
            anchors.fill: parent
            radius: root.shapeRadius
            fill: {
                if (!root.outline && root.liveHover && root.chosenHover !== undefined) return root.chosenHover
                if (root.outline) return Theme.alpha(Theme.colors.accent, 0.08)
                return living.turned(Theme.colors.button)
            }
            gradient: !root.outline && !(root.liveHover && root.chosenHover !== undefined) && root.look.buttons === "gradient"
                      && living.hue === 0 ? (Theme.gradientRevision, Theme.buttonGradient()) : ({})
        }
        ThemeShape {
            anchors.fill: parent
            radius: root.shapeRadius
            fill: root.outline ? Theme.alpha(root.outlineColor, root.hovering && !root.pressed ? 0.1 : 0)
                               : Qt.rgba(1, 1, 1, root.hovering && !root.pressed && root.chosenHover === undefined ? 0.1 : 0)
            Behavior on fill {
                enabled: !Theme.reduceMotion
                ColorAnimation { duration: (Theme.revision, Theme.motion(120)); easing.type: Easing.OutQuad }
            }
        }
        ThemeShape {
            anchors.fill: parent
            radius: root.shapeRadius
            fill: Qt.rgba(0, 0, 0, root.pressed ? 0.15 : 0)
        }
        ThemeShape {
            anchors.fill: parent
            radius: root.shapeRadius
            stroke: root.outline ? root.outlineColor : (root.look.buttons === "gradient" ? Qt.rgba(1, 1, 1, 0.12) : "transparent")
            strokeWidth: root.outline ? 1.5 : 1
        }
    }
    FocusRing { control: root }
}
