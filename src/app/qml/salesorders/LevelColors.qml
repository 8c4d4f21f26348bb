import QtQuick
import Tarnel

// The check-level colours of the resolved theme in its current scheme and contrast: an error in
// the danger colour, a warning in the warning colour, a pass in the success colour, and no level
// in the secondary text colour.
QtObject {
    function color(level: string): color {
        if (level === "error")
            return Theme.colors.danger
        if (level === "warning")
            return Theme.colors.warning
        if (level === "pass")
            return Theme.colors.success
        return Theme.colors.secondaryText
    }
}
