pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarnel

// A colour well: a swatch of the colour (a checkerboard under a translucent one) that opens the
// desktop's colour dialog when clicked or when Space or Return is pressed on it.
T.AbstractButton {
    id: root

    property color value: "black"
    property string title
    // The colour as the user writes it, for the spoken description.
    property string hex: value.toString()

    implicitWidth: 38
    implicitHeight: 22
    focusPolicy: Qt.StrongFocus
    Accessible.name: root.title
    Accessible.description: root.hex

    // Theme shapes: the wells of a look share their pictures, so a corner step draws a few, not
    // two for each well.
    background: ThemeShape {  // qmllint disable deferred-property-id
        radius: (Theme.cornerRevision, Theme.radius(5))
        fill: Theme.colors.surface
        stroke: Theme.alpha(Theme.colors.text, root.hovered ? 0.5 : 0.3)
        strokeWidth: 1
        fillInsideStroke: true
        clip: true
        Grid {
            anchors.fill: parent
            anchors.margins: 3
            columns: 6
            visible: root.value.a < 1
            Repeater {
                model: 12
                Rectangle {
                    required property int index
                    width: (root.width - 6) / 6
                    height: (root.height - 6) / 2
                    color: (index + Math.floor(index / 6)) % 2 === 0 ? "#ffffff" : "#c8c8c8"
                }
            }
        }
        ThemeShape {
            anchors.fill: parent
            anchors.margins: 3
            radius: (Theme.cornerRevision, Theme.radius(3))
            fill: root.value
            stroke: Theme.alpha(Theme.colors.text, 0.15)
            strokeWidth: 1
            fillInsideStroke: true
        }
    }
    FocusRing { control: root }
}
