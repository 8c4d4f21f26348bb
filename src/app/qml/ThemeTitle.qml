import QtQuick
import Tarnel

// A title in the theme's heading weight, coloured as the theme colours its titles (plain, accent or
// gradient), with the text glow when the theme has one; a person's name takes the name look.
TitleLabel {
    id: root

    property real size: 17
    property string weight: "semibold"
    property string design: ""
    property bool personName: false

    readonly property var look: Theme.look
    readonly property var nameStyle: (Theme.gradientRevision, Theme.nameStyle())
    readonly property var chosenHeading: (Theme.colorRevision, Theme.chosen("heading"))

    font: (Theme.revision, Theme.fontOf(size, Theme.headingWeight(weight), design))
    gradient: {
        if (personName && nameStyle.stops !== undefined) return nameStyle
        return look.titles === "gradient" ? (Theme.gradientRevision, Theme.titleStyle()) : ({})
    }
    color: {
        if (personName && nameStyle.stops !== undefined) return Theme.colors.accent
        if (look.titles === "accent") return Theme.colors.accent
        return chosenHeading !== undefined ? chosenHeading : Theme.colors.text
    }
    glowColor: look.textGlow ? Theme.alpha(Theme.colors.accent, 0.45) : "transparent"
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
