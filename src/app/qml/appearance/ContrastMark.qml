import QtQuick
import Tarnel

// A colour row's contrast: the ratio with a check mark when it reaches its minimum, or a warning
// triangle in the warning colour when it does not. The pointer's tooltip says what it measures.
Item {
    id: root

    property string ratio
    property bool passes: true
    property string tooltip

    implicitWidth: 78
    implicitHeight: 14
    Accessible.role: Accessible.StaticText
    Accessible.name: root.ratio + (root.passes ? "" : ", below its minimum")
    Accessible.description: root.tooltip

    Row {
        spacing: 3
        anchors.verticalCenter: parent.verticalCenter
        SwapSymbol {
            anchors.verticalCenter: parent.verticalCenter
            systemName: root.passes ? "checkmark.circle" : "exclamationmark.triangle"
            color: label.color
            size: 11
        }
        ThemeText {
            id: label
            objectName: "contrastRatio"
            anchors.verticalCenter: parent.verticalCenter
            text: root.ratio
            size: 10.5
            weight: "medium"
            design: "monospaced"
            color: root.passes ? Theme.colors.secondaryText : Theme.colors.warning
        }
    }
    HoverHandler { id: hover }
    HelpTip { visible: hover.hovered && root.tooltip !== ""; text: root.tooltip }
}
