import QtQuick
import QtQuick.Templates as T
import Tarnel

// The help text of a control, shown after the pointer rests on it: under the control, else above
// or beside it, never over a status line or the quick look; with no such place it stays hidden.
// Its text and frame are made as it first shows: most controls' tips never do, and a window made
// them all before its first picture otherwise.
T.ToolTip {
    id: root

    property bool made: false

    delay: 600
    padding: 6
    leftPadding: 8
    rightPadding: 8
    y: parent ? parent.height + 4 : 0
    x: parent ? Math.round((parent.width - implicitWidth) / 2) : 0
    onAboutToShow: {
        root.made = true
        const spot = Tips.place(root.parent, root.implicitWidth, root.implicitHeight)
        if (spot === undefined) {
            Qt.callLater(root.close)
            return
        }
        root.x = Math.round(spot.x)
        root.y = Math.round(spot.y)
    }
    implicitWidth: Math.min(contentItem.implicitWidth, 360) + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding

    contentItem: Loader {
        active: root.made
        sourceComponent: ThemeText {
            objectName: "helpTipText"
            text: root.text // qmllint disable unqualified
            size: 11
            wrapMode: Text.Wrap
            width: Math.min(implicitWidth, 360)
        }
    }
    background: Loader {
        active: root.made
        sourceComponent: ThemeShape {
            radius: (Theme.cornerRevision, Theme.radius(6))
            fill: Theme.colors.elevated
            stroke: (Theme.colorRevision, Theme.primary(0.16))
            strokeWidth: 1
        }
    }
}
