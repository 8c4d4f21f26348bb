import QtQuick
import Tarnel

// The line above the quote's lines that says how current their stock is: a symbol for its tone,
// the text, and the refresh action when the header offers one.
Row {
    id: root

    property string text
    // "current", "stale", "busy" or "missing".
    property string tone: "current"
    property string refreshTitle
    property string refreshHelp
    property bool refreshEnabled: true

    signal refresh()

    readonly property bool warns: tone === "stale" || tone === "missing"
    readonly property color color: warns ? Theme.colors.warning : Theme.colors.secondaryText

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Spinner {
        objectName: "headerSpinner"
        visible: root.tone === "busy"
        anchors.verticalCenter: parent.verticalCenter
        size: 11
    }
    SwapSymbol {
        objectName: "headerSymbol"
        visible: root.tone !== "busy"
        anchors.verticalCenter: parent.verticalCenter
        systemName: root.tone === "current" ? "clock" : "clock.badge.exclamationmark"
        size: 12
        color: root.color
    }
    ThemeText {
        objectName: "headerText"
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        size: 11
        weight: root.tone === "current" ? "" : "medium"
        color: root.color
    }
    ThemeLink {
        objectName: "headerRefresh"
        visible: root.refreshTitle !== ""
        enabled: root.refreshEnabled
        opacity: enabled ? 1 : 0.45
        anchors.verticalCenter: parent.verticalCenter
        text: root.refreshTitle
        size: 11
        weight: root.tone === "current" ? "" : "medium"
        onActivated: root.refresh()

        HoverHandler { id: refreshHover }
        HelpTip {
            text: root.refreshHelp
            visible: refreshHover.hovered && root.refreshHelp !== ""
        }
    }
}
