import QtQuick
import Tarnel

// The strip through which the rows the rules left open go to the AI: an offer to ask, the reading
// under way with Stop, or the outcome of the last reading.
Rectangle {
    id: root

    required property CabinetListSheet sheet
    readonly property var bar: sheet.assistBar

    visible: bar.visible === true
    implicitHeight: visible ? content.implicitHeight + 16 : 0
    radius: (Theme.cornerRevision, Theme.radius(8))
    color: (Theme.colorRevision, Theme.primary(0.08))

    Row {
        id: content
        x: 10
        y: 8
        width: parent.width - 20
        spacing: 8

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "sparkles"
            color: Theme.colors.warning
            size: 14
        }
        Spinner {
            visible: root.bar.reading === true
            anchors.verticalCenter: parent.verticalCenter
            size: 14
        }
        ThemeText {
            objectName: "assistText"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - (stopButton.visible ? stopButton.width + 8 : 0)
                   - (askButton.visible ? askButton.width + 8 : 0) - (settingsButton.visible ? settingsButton.width + 8 : 0)
            text: root.bar.text ?? ""
            size: 11
            wrapMode: Text.Wrap
            color: root.bar.failed === true && root.bar.reading !== true ? Theme.colors.danger : Theme.colors.secondaryText
        }
        SecondaryButton {
            id: stopButton
            objectName: "assistStop"
            visible: root.bar.reading === true
            anchors.verticalCenter: parent.verticalCenter
            small: true
            text: "Stop"
            onClicked: root.sheet.stopAsking()
        }
        SecondaryButton {
            id: settingsButton
            visible: root.bar.reading !== true && root.bar.showSettings === true
            anchors.verticalCenter: parent.verticalCenter
            small: true
            text: "Open Settings"
            onClicked: root.sheet.openSettings()
        }
        SecondaryButton {
            id: askButton
            objectName: "askButton"
            visible: root.bar.reading !== true && root.bar.showAsk === true
            anchors.verticalCenter: parent.verticalCenter
            small: true
            enabled: root.bar.canAsk === true
            text: root.bar.askTitle ?? ""
            onClicked: root.sheet.ask()
            HelpTip { text: root.bar.askHelp ?? ""; visible: askButton.hovered }
        }
    }
}
