import QtQuick
import QtQuick.Templates as T
import Tarnel

// A borderless button drawn as its label alone, in the secondary style unless told otherwise.
T.Button {
    id: root
    // A click leaves the keyboard where it was.
    focusPolicy: Qt.NoFocus

    property real size: 11
    property color color: Theme.colors.secondaryText
    property string help: ""

    padding: 2
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    opacity: enabled ? 1 : 0.45
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: ThemeText {
        text: root.text
        size: root.size
        color: root.color
        underline: root.hovered && root.enabled
    }
    background: Item {}

    HelpTip {
        visible: root.help !== "" && root.hovered
        text: root.help
    }
}
