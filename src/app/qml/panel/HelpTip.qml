import QtQuick
import QtQuick.Templates as T
import Tarnel

// The help text of a control, shown after the pointer rests on it.
T.ToolTip {
    id: root

    delay: 600
    padding: 6
    leftPadding: 8
    rightPadding: 8
    y: parent ? parent.height + 4 : 0
    x: parent ? Math.round((parent.width - implicitWidth) / 2) : 0
    implicitWidth: Math.min(contentItem.implicitWidth, 360) + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding

    contentItem: ThemeText {
        text: root.text
        size: 11
        wrapMode: Text.Wrap
        width: Math.min(implicitWidth, 360)
    }
    background: ThemeShape {
        radius: (Theme.cornerRevision, Theme.radius(6))
        fill: Theme.colors.elevated
        stroke: (Theme.colorRevision, Theme.primary(0.16))
        strokeWidth: 1
    }
}
