import QtQuick
import Tarnel

// The outline over a field whose path the form marks (missing or with a problem). It takes no
// clicks: the field under it stays usable.
Rectangle {
    required property bool marked

    anchors.fill: parent
    color: "transparent"
    radius: (Theme.cornerRevision, Theme.radius(6))
    border.width: 1.5
    border.color: marked ? Theme.colors.danger : "transparent"
}
