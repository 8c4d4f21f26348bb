import QtQuick
import Tarnel

// The strip the search panel shows while ChatGPT control is on or connecting: a dot, the state,
// the last command's summary and a Stop button, over a faint accent wash. Nothing while off.
Item {
    id: root

    required property ChatGPTControlModel control
    readonly property bool shown: control !== null && control.on
    readonly property bool connected: shown && control.state === "on"

    visible: shown
    implicitHeight: visible ? row.implicitHeight + 12 : 0
    Accessible.role: Accessible.StaticText
    Accessible.name: shown ? control.badgeLabel : ""

    Rectangle {
        anchors.fill: parent
        color: Theme.alpha(Theme.colors.accent, Theme.dark ? 0.14 : 0.08)
    }

    Row {
        id: row
        x: 22
        y: 6
        width: root.width - 44
        spacing: 8

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            radius: 3.5
            color: root.connected ? Theme.colors.accent : Theme.colors.secondaryText
            Accessible.ignored: true
        }
        ThemeText {
            id: title
            objectName: "badgeTitle"
            anchors.verticalCenter: parent.verticalCenter
            size: 11.5
            weight: "semibold"
            text: root.connected ? "ChatGPT" : "ChatGPT connecting\u2026"
        }
        ThemeText {
            objectName: "badgeLast"
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            width: Math.min(implicitWidth, row.width - title.width - stop.width - 7 - 8 * 4)
            size: 11.5
            color: Theme.colors.secondaryText
            elide: Text.ElideRight
            maximumLineCount: 1
            text: root.shown ? root.control.lastSummary : ""
        }
    }
    SecondaryButton {
        id: stop
        objectName: "badgeStop"
        anchors.right: parent.right
        anchors.rightMargin: 22
        anchors.verticalCenter: parent.verticalCenter
        small: true
        text: "Stop"
        onClicked: if (root.shown) root.control.stop()
    }
}
