import QtQuick
import QtQuick.Templates as T
import Tarnel

// One catalog item with its price, as a compact button: a row's candidate or variant, or a result
// of its item search.
T.Button {
    id: root

    property string label
    property bool chosen: false
    property string help

    // A click leaves the keyboard where it was; Tab reaches it.
    focusPolicy: Qt.TabFocus
    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    Accessible.name: label

    contentItem: ThemeText {
        text: root.label
        size: 11
        design: "monospaced"
        weight: root.chosen ? "semibold" : ""
    }
    background: Rectangle {
        radius: (Theme.cornerRevision, Theme.radius(6))
        color: root.chosen ? Theme.alpha(Theme.colors.accent, 0.2) : (Theme.colorRevision, Theme.primary(root.hovered ? 0.16 : 0.1))
        border.width: 1
        border.color: root.chosen ? Theme.colors.accent : "transparent"
    }
    HoverTip { text: root.help; hovered: root.hovered }
    FocusRing { control: root }
}
