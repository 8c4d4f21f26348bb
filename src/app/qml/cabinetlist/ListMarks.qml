import QtQuick
import Tarnel

// The colour and symbol of each mark a review row can have, readable on the light and dark grounds.
QtObject {
    function color(mark: string): color {
        const dark = Theme.dark
        switch (mark) {
        case "matched": return dark ? "#5fd07e" : "#1c7a34"
        case "check":
        case "suggested": return dark ? "#f0c24b" : "#8a5a00"
        case "pick": return dark ? "#ffa357" : "#b04a00"
        case "missing": return dark ? "#ff8a80" : "#c0262d"
        default: return Theme.colors.accent
        }
    }
    function symbol(mark: string): string {
        switch (mark) {
        case "matched": return "checkmark.circle.fill"
        case "check": return "questionmark.circle"
        case "pick": return "hand.point.up.left.fill"
        case "missing": return "xmark.circle.fill"
        case "picked": return "checkmark.circle"
        default: return "sparkles"
        }
    }
}
