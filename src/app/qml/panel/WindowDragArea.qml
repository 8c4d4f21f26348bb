import QtQuick
import Tarnel

// The area behind the panel header by which the borderless panel is moved: a press that moves
// hands the drag to the window manager; a double click runs `doubleClick` and does not move.
// Whatever lies over it takes its own presses.
MouseArea {
    id: root

    signal doubleClick()
    property string help: ""

    property point pressedAt
    property bool moving: false

    acceptedButtons: Qt.LeftButton
    hoverEnabled: true
    onPressed: mouse => {
        pressedAt = Qt.point(mouse.x, mouse.y)
        moving = false
    }
    onPositionChanged: mouse => {
        if (!pressed || moving) return
        if (Math.abs(mouse.x - pressedAt.x) + Math.abs(mouse.y - pressedAt.y) < 3) return
        moving = true
        if (Window.window) Window.window.startSystemMove()
    }
    onDoubleClicked: root.doubleClick()

    HelpTip {
        text: root.help
        visible: root.containsMouse && !root.pressed && root.help !== ""
        x: root.mouseX
        y: root.mouseY + 18
    }
}
