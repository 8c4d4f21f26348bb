import QtQuick
import Tarnel

// A link: the tint or the palette's chosen link colour, underlined when the settings ask for it.
// One that Tab reaches (`activeFocusOnTab: true`) shows its ring there, and Return, Enter or Space
// follows it.
ThemeText {
    id: root

    signal activated()

    Keys.onReturnPressed: root.activated()
    Keys.onEnterPressed: root.activated()
    Keys.onSpacePressed: root.activated()

    readonly property var chosenLink: (Theme.colorRevision, Theme.chosen("link"))
    color: chosenLink !== undefined ? chosenLink : Theme.colors.accent
    underline: Theme.underlineLinks

    Accessible.role: Accessible.Link
    Accessible.name: text
    Accessible.onPressAction: activated()

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.activated()
    }
    FocusRing { visible: root.activeFocus }
}
