import QtQuick
import Tarnel

// The small heading above a group of fields or rows: upper case and spaced out when the theme has
// caps, coloured as the theme's titles.
TitleLabel {
    id: root

    property string label

    readonly property var look: Theme.look
    readonly property real points: look.caps ? 10.5 : 11.5
    readonly property var chosenHeading: (Theme.colorRevision, Theme.chosen("heading"))

    text: look.caps ? label.toUpperCase() : label
    font: {
        const resolved = (Theme.revision, Theme.fontOf(points, Theme.headingWeight("semibold"), ""))
        resolved.letterSpacing = (look.caps ? 1.0 : 0.2) + Theme.tracking(points)
        return resolved
    }
    gradient: look.titles === "gradient" ? (Theme.gradientRevision, Theme.titleStyle()) : ({})
    color: look.titles === "accent" ? Theme.colors.accent : (chosenHeading !== undefined ? chosenHeading : Theme.colors.text)
    glowColor: look.textGlow ? Theme.alpha(Theme.colors.accent, 0.45) : "transparent"
    Accessible.role: Accessible.Heading
    Accessible.name: label
}
