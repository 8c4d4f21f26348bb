import QtQuick
import QtQuick.Templates as T
import Tarnel

// A borderless button drawn as its label alone (after its symbol, when it has one), in the
// secondary style unless told otherwise.
T.Button {
    id: root
    // A click leaves the keyboard where it was.
    focusPolicy: Qt.TabFocus

    property real size: 11
    property color color: Theme.colors.secondaryText
    property string help: ""
    // A symbol before the label; none by default.
    property string symbol: ""

    padding: 2
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    opacity: enabled ? 1 : 0.45
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Row {
        spacing: 4
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol !== ""
            name: root.symbol
            size: root.size + 1
            color: root.color
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            size: root.size
            color: root.color
            underline: root.hovered && root.enabled
        }
    }
    background: Item {}

    HelpTip {
        visible: root.help !== "" && root.hovered
        text: root.help
    }
    FocusRing { control: root }
}
