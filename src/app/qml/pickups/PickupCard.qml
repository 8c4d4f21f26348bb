import QtQuick
import Tarnel

// One pickup on the schedule: its state, order, customer and day, the hold and pickup lines, its
// error or sentence, and a button per action the state offers, or the running action's progress.
Card {
    id: root

    required property pickupRow row

    signal actionChosen(string action)

    // The card's ground is lighter than the sheet's: the secondary colour reads under 4.5:1 on
    // it in dark themes, so the card's quieter lines take the text colour a little dimmed.
    readonly property color quietText: (Theme.colorRevision, Theme.primary(0.7))
    readonly property color stateColor: (Theme.colorRevision, Theme.legible(LevelColors.tone(row.tone)))

    radius: 10
    implicitHeight: content.implicitHeight + 18
    // The card moves to another day's group as its state changes: the keys go with it.
    KeyRules.keysFollow: "pickup:" + row.id

    Column {
        id: content
        x: 12
        y: 9
        width: root.width - 24
        spacing: 6

        Item {
            width: parent.width
            implicitHeight: Math.max(names.implicitHeight, states.implicitHeight)
            Rectangle {
                id: dot
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                radius: 5
                color: root.stateColor
            }
            Column {
                id: names
                anchors.left: dot.right
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - dot.width - 10 - states.width - 10
                spacing: 2
                ThemeText {
                    width: parent.width
                    text: root.row.number
                    size: 13
                    weight: "semibold"
                    design: "monospaced"
                    elide: Text.ElideRight
                }
                PersonName {
                    visible: root.row.customer !== ""
                    width: parent.width
                    text: root.row.customer
                    size: 11.5
                }
            }
            Column {
                id: states
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                ThemeText {
                    anchors.right: parent.right
                    text: root.row.stateLabel
                    size: 11.5
                    weight: "semibold"
                    color: root.stateColor
                }
                ThemeText {
                    anchors.right: parent.right
                    visible: root.row.shipmentDate !== ""
                    text: root.row.shipmentDate
                    size: 11
                    color: root.quietText
                }
            }
        }
        ThemeText {
            visible: root.row.holdLine !== ""
            width: parent.width
            text: root.row.holdLine
            size: 11.5
            color: Theme.colors.warning
            wrapMode: Text.Wrap
        }
        ThemeText {
            visible: root.row.pickupLine !== ""
            width: parent.width
            text: root.row.pickupLine
            size: 11.5
            color: root.quietText
            wrapMode: Text.Wrap
        }
        SquareNoticeLine {
            objectName: "pickupError"
            width: parent.width
            text: root.row.errorLine
            color: (Theme.colorRevision, Theme.legible(Theme.colors.danger))
        }
        SquareNoticeLine {
            objectName: "pickupNotice"
            width: parent.width
            text: root.row.notice
        }
        Row {
            visible: root.row.actions.length > 0
            spacing: 8
            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.row.busy !== ""
                size: 12
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.row.busy !== ""
                text: root.row.busy
                size: 12.5
                color: Theme.colors.secondaryText
            }
            // The delegates read the card's ids, which the linter does not follow into them.
            // qmllint disable unqualified
            Repeater {
                model: root.row.busy === "" ? root.row.actions : []
                delegate: SecondaryButton {
                    required property int index
                    required property string modelData
                    objectName: "pickupAction_" + root.row.id + "_" + modelData
                    text: root.row.actionLabels[index]
                    small: true
                    // The keys a press moves land on the undo of what it did, and never on a
                    // fulfilment, which has no way back and asks nothing first.
                    KeyRules.takesBack: modelData === "undo" || modelData === "release"
                    KeyRules.noWayBack: modelData === "fulfill"
                    onClicked: root.actionChosen(modelData)
                }
            }
            // qmllint enable unqualified
        }
    }
}
