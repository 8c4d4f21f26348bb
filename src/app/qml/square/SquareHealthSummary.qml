import QtQuick
import Tarnel

// How the Planwright's import of Square sales is going: the level with its dot and title, the Zoho
// calls, the reasons, the review and check times, and the payouts of the last 30 days.
Card {
    id: root

    required property squareHealthCard health
    readonly property color levelTint: LevelColors.tone(health.tint === "danger" || health.tint === "warning" ? health.tint : "pass")

    radius: 10
    tint: Theme.alpha(levelTint, 0.1)
    implicitHeight: summary.implicitHeight + 24
    Accessible.name: health.title

    Column {
        id: summary
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 6
        Item {
            width: parent.width
            implicitHeight: Math.max(title.implicitHeight, calls.implicitHeight)
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 5
                    color: root.levelTint
                }
                ThemeText {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.health.title
                    size: 13
                    weight: "semibold"
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.health.notLive
                    text: "· import not live yet"
                    size: 12.5
                    color: (Theme.colorRevision, Theme.primary(0.7))
                }
            }
            ThemeText {
                id: calls
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.health.calls
                size: 12.5
                color: (Theme.colorRevision, Theme.primary(0.7))
            }
        }
        // The delegates read the view's ids, which the linter does not follow into them.
        // qmllint disable unqualified
        Repeater {
            model: root.health.reasons
            delegate: ThemeText {
                required property string modelData
                width: summary.width
                text: modelData
                size: 12.5
                color: root.levelTint
                wrapMode: Text.Wrap
            }
        }
        ThemeText {
            width: parent.width
            text: root.health.statusLine
            size: 11.5
            color: (Theme.colorRevision, Theme.primary(0.7))
            wrapMode: Text.Wrap
        }
        ThemeText {
            width: parent.width
            visible: root.health.payoutsLine !== ""
            text: root.health.payoutsLine
            size: 11.5
            color: (Theme.colorRevision, Theme.primary(0.7))
        }
        // The delegates read the view's ids, which the linter does not follow into them.
        // qmllint disable unqualified
        Repeater {
            model: root.health.payoutLines
            delegate: ThemeText {
                required property int index
                required property string modelData
                width: summary.width
                text: modelData
                size: 11.5
                color: root.health.payoutTints[index] === "danger" ? LevelColors.error : (Theme.colorRevision, Theme.primary(0.7))
            }
        }
    }
}
