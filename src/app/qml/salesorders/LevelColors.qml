pragma Singleton
import QtQuick
import Tarnel

// The check-level colours of the resolved theme in the scheme and contrast in force (the theme's
// own increased-contrast switch included): an error in the danger colour, a warning in the warning
// colour, a pass in the success colour, no level in the secondary text colour, a strong note in the
// warning colour and an info note or a neutral state in the desktop's accent colour. Bindings that
// read these follow a change of scheme, contrast or theme without a reload.
QtObject {
    readonly property color error: Theme.colors.danger
    readonly property color warning: Theme.colors.warning
    readonly property color pass: Theme.colors.success
    readonly property color none: Theme.colors.secondaryText
    // The desktop's accent is made for its own grounds, not the theme's: it is brought to a
    // readable lightness on them.
    readonly property color accent: (Theme.colorRevision, Theme.legible(desktop.highlight))

    readonly property SystemPalette desktop: SystemPalette {
        colorGroup: SystemPalette.Active
    }

    // A check level: "error", "warning", "pass", or anything else for none.
    function color(level: string): color {
        if (level === "error")
            return error
        if (level === "warning")
            return warning
        if (level === "pass")
            return pass
        return none
    }

    // A passed check's note: "strong" in the warning colour, any other in the accent.
    function note(note: string): color {
        return note === "strong" ? warning : accent
    }

    // A tone by role: "error" or "danger", "warning", "pass" or "success", "info" or "accent".
    function tone(tone: string): color {
        if (tone === "danger")
            return error
        if (tone === "success")
            return pass
        if (tone === "info" || tone === "accent")
            return accent
        return color(tone)
    }
}
