import QtQuick
import QtQuick.Templates as T
import Tarnel

// A small button drawn as a symbol alone, pressable anywhere in a square of at least `hitSize`
// points around it; its help text shows under the pointer.
T.AbstractButton {
    id: root
    // Clicks leave the keyboard with the search field.
    focusPolicy: Qt.TabFocus

    property string symbol
    property real symbolSize: 15
    property color color: Theme.colors.secondaryText
    property string help: ""
    property real hitSize: 28
    // Cross-fades between symbols when the name changes.
    property bool swaps: false

    implicitWidth: Math.max(hitSize, symbolSize)
    implicitHeight: Math.max(hitSize, symbolSize)
    hoverEnabled: true
    opacity: enabled ? 1 : 0.4
    Accessible.role: Accessible.Button

    contentItem: Item {
        // The hover and press fill, made only under the pointer: a long list's rows each hold a button.
        Loader {
            anchors.fill: parent
            active: root.pressed || (root.hovered && root.enabled)
            sourceComponent: ThemeShape {
                radius: (Theme.cornerRevision, Theme.radius(7))  // qmllint disable unqualified
                fill: root.pressed ? (Theme.colorRevision, Theme.primary(0.1)) : (Theme.colorRevision, Theme.primary(0.06))  // qmllint disable unqualified
            }
        }
        SymbolIcon {
            visible: !root.swaps
            anchors.centerIn: parent
            name: root.swaps ? "" : root.symbol
            size: root.symbolSize
            color: root.color
        }
        // Made only for a button whose symbol changes: a long list's rows each hold a button.
        Loader {
            active: root.swaps
            anchors.centerIn: parent
            sourceComponent: SwapSymbol {
                systemName: root.symbol  // qmllint disable unqualified
                size: root.symbolSize  // qmllint disable unqualified
                color: root.color  // qmllint disable unqualified
            }
        }
    }
    background: null

    HoverTip {
        text: root.help
        hovered: root.hovered
    }
    FocusRing { control: root }
}
