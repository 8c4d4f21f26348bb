import QtQuick
import Tarnel

// The ground of a pane on the window background: the list or surface colour at the pane opacity.
// Frosted glass has no counterpart here; a glass theme's pane is its colour at the pane opacity.
Rectangle {
    // "list" or "surface".
    property string ground: "surface"

    color: Theme.alpha(ground === "list" ? Theme.colors.list : Theme.colors.surface, Theme.paneOpacity)
}
