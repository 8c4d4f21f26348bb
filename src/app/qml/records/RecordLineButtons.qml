import QtQuick
import Tarnel

// Move up, move down and remove for one line of the line editor, each 20 points wide.
Row {
    id: root

    required property RecordLineList lines
    required property string lineID
    required property bool canMoveUp
    required property bool canMoveDown
    required property bool canRemove
    required property bool locked
    property string removeHelp: "Remove this line"
    property bool moves: true

    signal removed()

    spacing: 4

    IconButton {
        objectName: "moveUp"
        visible: root.moves
        hitSize: 20
        symbolSize: 13
        symbol: "chevron.up"
        help: "Move up"
        Accessible.name: help
        enabled: !root.locked && root.canMoveUp
        onClicked: root.lines.moveLine(root.lineID, -1)
    }
    IconButton {
        objectName: "moveDown"
        visible: root.moves
        hitSize: 20
        symbolSize: 13
        symbol: "chevron.down"
        help: "Move down"
        Accessible.name: help
        enabled: !root.locked && root.canMoveDown
        onClicked: root.lines.moveLine(root.lineID, 1)
    }
    IconButton {
        objectName: "removeLine"
        hitSize: 20
        symbolSize: 14
        symbol: "minus.circle"
        help: root.removeHelp
        Accessible.name: help
        enabled: !root.locked && root.canRemove
        onClicked: {
            root.lines.removeLine(root.lineID)
            root.removed()
        }
    }
}
