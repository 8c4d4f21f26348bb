import QtQuick
import QtQuick.Templates as T
import Tarnel

// A catalog item offered on the Replace sheet: its label and rate on a faint rounded fill; the
// item's name shows under the pointer.
T.AbstractButton {
    id: root
    focusPolicy: Qt.TabFocus

    property string help: ""

    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: ThemeText {
        size: 11
        design: "monospaced"
        text: root.text
    }
    background: ThemeShape {
        radius: (Theme.cornerRevision, Theme.radius(6))
        fill: Theme.alpha(Theme.colors.secondaryText, root.pressed ? 0.2 : (root.hovered ? 0.15 : 0.1))
    }

    HelpTip {
        text: root.help
        visible: root.hovered && root.help !== ""
    }
    FocusRing { control: root }
}
