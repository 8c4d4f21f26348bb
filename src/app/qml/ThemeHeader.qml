import QtQuick
import Tarnel

// The wash behind a top bar: 8% accent for the tint look, the header gradient for the gradient look.
Item {
    readonly property string header: Theme.look.header

    Rectangle {
        anchors.fill: parent
        visible: parent.header === "tint"
        color: Theme.alpha(Theme.colors.accent, 0.08)
    }
    ThemeShape {
        anchors.fill: parent
        visible: parent.header === "gradient"
        gradient: (Theme.gradientRevision, Theme.headerWash())
    }
}
