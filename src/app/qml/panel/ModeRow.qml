import QtQuick
import QtQuick.Templates as T
import Tarnel

// The mode row under the header: a tab per search mode when they all fit the width, otherwise a
// menu of the same modes; then the quote button. It names the keys; the shell handles them.
Item {
    id: root

    // The modes offered, as `PanelLabels.modes` lists them, and the raw value of the current one.
    property var modes: []
    property string current: "items"
    property int quoteLines: 0
    property string quoteCount: ""
    property bool composerShown: false
    // The quote composer exists to be shown, and can be now.
    property bool offersQuote: false
    property bool quoteAvailable: true

    signal switchMode(string mode)
    signal toggleQuote()

    readonly property bool tabsFit: tabs.implicitWidth <= width - 32 - (quote.visible ? quote.width + 12 : 0)
    readonly property var currentEntry: {
        for (let i = 0; i < modes.length; ++i) if (modes[i].value === current) return modes[i]
        return ({})
    }

    implicitHeight: Math.max(tabs.implicitHeight, quote.implicitHeight) + 16

    Row {
        id: tabs
        objectName: "modeTabs"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        visible: root.tabsFit

        Repeater {
            model: root.modes
            delegate: T.AbstractButton {
                id: tab
                // Clicks leave the keyboard with the search field.
                focusPolicy: Qt.NoFocus
                required property var modelData
                readonly property bool selected: modelData.value === root.current
                objectName: "modeTab-" + modelData.value
                hoverEnabled: true
                leftPadding: 9
                rightPadding: 9
                topPadding: 5
                bottomPadding: 5
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.title
                Accessible.selected: selected
                background: ThemeShape {
                    shape: "capsule"
                    fill: tab.selected ? (Theme.colorRevision, Theme.accentTint())
                                       : (tab.hovered ? (Theme.colorRevision, Theme.primary(0.05)) : "transparent")
                }
                contentItem: ThemeText {
                    text: tab.modelData.title
                    size: 12
                    weight: "medium"
                    maximumLineCount: 1
                    color: tab.selected ? Theme.colors.accent : Theme.alpha(Theme.colors.text, Theme.increased ? 1 : 0.78)
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1
                }
                // The delegate reads its view's root by id, as QML allows; this qmllint flags any such read.
                onClicked: root.switchMode(modelData.value)  // qmllint disable unqualified
                HelpTip {
                    text: tab.modelData.title + " \u00B7 " + tab.modelData.shortcut
                    visible: tab.hovered
                }
            }
        }
    }

    Dropdown {
        id: menu
        objectName: "modeMenu"
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.tabsFit
        title: "Search mode"
        showsTitle: false
        systemImage: root.currentEntry.symbol || ""
        selection: root.current
        options: root.modes.map(mode => ({ title: mode.title + "  " + mode.shortcut, value: mode.value }))
        width: 240
        onChosen: value => root.switchMode(value)
    }

    T.AbstractButton {
        id: quote
        // Clicks leave the keyboard with the search field.
        focusPolicy: Qt.NoFocus
        objectName: "quoteButton"
        visible: root.offersQuote
        enabled: root.quoteAvailable
        opacity: enabled ? 1 : 0.45
        readonly property bool tinted: root.composerShown || root.quoteLines > 0
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        hoverEnabled: true
        leftPadding: 10
        rightPadding: 10
        topPadding: 5
        bottomPadding: 5
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        Accessible.role: Accessible.Button
        Accessible.name: "Show quote with " + root.quoteLines + " lines"
        background: ThemeShape {
            shape: "capsule"
            fill: quote.tinted ? (Theme.colorRevision, Theme.accentTint()) : (Theme.colorRevision, Theme.primary(quote.hovered ? 0.08 : 0.05))
        }
        contentItem: Row {
            spacing: 6
            SwapSymbol {
                anchors.verticalCenter: parent.verticalCenter
                systemName: root.quoteLines > 0 ? "cart.fill" : "cart"
                size: 13
                color: quote.tinted ? Theme.colors.accent : Theme.colors.text
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.quoteLines > 0 ? "Quote \u00B7 " + root.quoteCount : "Quote"
                size: 12
                weight: "medium"
                color: quote.tinted ? Theme.colors.accent : Theme.colors.text
                lineHeightMode: Text.ProportionalHeight
                lineHeight: 1
            }
        }
        onClicked: root.toggleQuote()
        HelpTip {
            text: "Show quote total \u00B7 " + PanelLabels.key("⌘0")
            visible: quote.hovered
        }
    }
}
