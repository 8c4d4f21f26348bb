import QtQuick
import Tarnel

// A quote line's stock badge: its symbols, its label and, for a stale figure, when it was read. A
// line out of stock or short gets a tinted pill; a stale figure is drawn faded. Shows nothing for a
// line without a label.
Item {
    id: root

    property string label
    property string note
    property string help
    property list<string> symbols
    property bool spinning: false
    // "secondary", "warning" or "danger".
    property string tint: "secondary"
    property bool attention: false
    property bool stale: false
    // The pointer is over the badge: its help is wanted only then.
    readonly property alias hovered: hover.hovered

    readonly property color color: tint === "danger" ? Theme.colors.danger
                                   : tint === "warning" ? Theme.colors.warning : Theme.colors.secondaryText
    // On its own pill the tint falls just short of 4.5:1; a shade further from the pill reads.
    readonly property color ink: !attention ? color : Theme.dark ? Qt.lighter(color, 1.25) : Qt.darker(color, 1.15)

    readonly property bool shown: label !== ""

    visible: shown
    implicitWidth: shown ? row.implicitWidth + (attention ? 14 : 0) : 0
    implicitHeight: shown ? row.implicitHeight + (attention ? 6 : 0) : 0
    opacity: stale ? 0.6 : 1
    Accessible.role: Accessible.StaticText
    Accessible.name: note === "" ? label : label + " " + note

    ThemeShape {
        visible: root.attention
        anchors.fill: parent
        shape: "capsule"
        fill: Theme.alpha(root.color, Theme.dark ? 0.18 : 0.12)
    }
    Row {
        id: row
        x: root.attention ? 7 : 0
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Spinner {
            objectName: "badgeSpinner"
            visible: root.spinning
            anchors.verticalCenter: parent.verticalCenter
            size: 10
        }
        // An attention symbol, and "clock" after it for a stale figure: two at most.
        SymbolIcon {
            objectName: "badgeSymbol"
            visible: root.symbols.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: visible ? root.symbols[0] : ""
            size: 11
            color: root.ink
        }
        SymbolIcon {
            objectName: "badgeSymbol"
            visible: root.symbols.length > 1
            anchors.verticalCenter: parent.verticalCenter
            name: visible ? root.symbols[1] : ""
            size: 11
            color: root.ink
        }
        ThemeText {
            objectName: "badgeLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            size: 11
            weight: root.attention ? "semibold" : ""
            color: root.ink
        }
        ThemeText {
            objectName: "badgeNote"
            visible: root.note !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: root.note
            size: 11
            weight: root.attention ? "semibold" : ""
            color: root.ink
        }
    }
    HoverHandler { id: hover }
    // Made while the pointer is over the badge: a long quote's rows each hold one.
    HoverTip {
        text: root.help
        hovered: hover.hovered
    }
}
