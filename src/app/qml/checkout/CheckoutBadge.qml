import QtQuick
import Tarnel

// A checkout's state title on a capsule of its colour: the accent while the sale moves, success once
// complete, warning when it needs review, the secondary colour otherwise.
Rectangle {
    id: root

    property string title: ""
    // "accent", "success", "warning" or "secondary", as the model names the state's colour.
    property string tone: "secondary"

    readonly property color toneColor: tone === "accent" ? Theme.colors.accent
        : tone === "success" ? Theme.colors.success
        : tone === "warning" ? Theme.colors.warning
        : Theme.colors.secondaryText

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: Theme.alpha(toneColor, 0.13)

    Text {
        id: label
        objectName: "checkoutBadgeText"
        anchors.centerIn: parent
        text: root.title
        textFormat: Text.PlainText
        color: root.toneColor
        font: (Theme.revision, Theme.fontOf(10.5, "bold", ""))
    }
}
