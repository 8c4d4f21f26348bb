import QtQuick
import QtQuick.Templates as T
import Tarnel

// Every other bordered button: a faint wash inside a hairline that follows the theme's border
// strength and style; a destructive button shows its label in the danger colour, made readable.
T.Button {
    id: root
    // A click leaves the keyboard where it was (the panel keeps it in its search field); Tab reaches it.
    focusPolicy: Qt.TabFocus

    property bool small: false
    property bool destructive: false
    // A symbol before the title; none by default.
    property string symbol: ""
    // The title's weight by the theme's name for it (a row of segments marks the chosen one
    // bolder). Set here, not as `font.weight`, which would replace the font and lose the text
    // size's changes.
    property string weight: "medium"

    readonly property bool hovering: hovered && enabled
    readonly property real shapeRadius: (Theme.cornerRevision, Theme.radius(7))
    // The theme's danger colour is made for marks, not for words: pushed until the label reads.
    readonly property color dangerInk: (Theme.colorRevision, Theme.legible(Theme.colors.danger))

    font: (Theme.revision, Theme.fontOf(13, root.weight, ""))
    leftPadding: small ? 8 : 11
    rightPadding: leftPadding
    topPadding: small ? 3 : 5
    bottomPadding: topPadding
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    opacity: enabled ? 1 : 0.45
    hoverEnabled: true

    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: Row {
        spacing: 5
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.symbol !== ""
            name: root.symbol
            size: 13
            color: root.destructive ? root.dangerInk : Theme.colors.text
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font: root.font
            color: root.destructive ? root.dangerInk : Theme.colors.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
    }

    background: ThemeShape {
        implicitHeight: 22
        radius: root.shapeRadius
        fill: (Theme.colorRevision, Theme.secondaryButtonFill(root.pressed, root.hovering))
        stroke: Theme.primary((Theme.revision, Theme.stroke(0.13)))
        strokeWidth: 1
        dashed: (Theme.revision, Theme.dashed())
        Behavior on fill {
            enabled: !Theme.reduceMotion
            ColorAnimation { duration: (Theme.revision, Theme.motion(120)); easing.type: Easing.OutQuad }
        }
    }
    FocusRing { control: root }
}
