import QtQuick
import Tarnel

// A person's or party's card in the editor: a hairline frame on the sheet's own ground, so the
// labels and problems keep their contrast in every theme.
Rectangle {
    color: "transparent"
    radius: (Theme.cornerRevision, Theme.radius(12))
    border.width: 1
    border.color: Theme.primary(Theme.increased ? 0.45 : 0.18)
}
