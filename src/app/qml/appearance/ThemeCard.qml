pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarnel

// One theme in the gallery: its miniature, its name with the in-use or editing badge, the menu of
// its actions and its description. A click chooses the theme; the card's border is the accent at 2
// points while it is in use or edited. Tab reaches the card, a button the key layer presses, and its
// menu button; screen readers see one button with a "Use" action.
T.AbstractButton {
    id: root
    // A click chooses without taking the keys, as before; Tab gives them.
    focusPolicy: Qt.TabFocus
    onClicked: root.chosen()

    required property themeCardRow card
    // Whether the theme is in use (the draft's while there is one) and whether it is being customized.
    property bool inUse: false
    property bool editing: false
    // Whether the window is dark: the miniature shows the theme's look of the window's scheme.
    property bool dark: false
    signal chosen()
    // The card's menu asked for at a point of the card, from its button or a right click.
    signal menuRequested(real x, real y, bool fromKeys)

    readonly property bool marked: inUse || editing
    // The heights of the name's line and of one line of the description, as the grid measures
    // them for all its cards: a card's height does not wait for its body.
    property real nameHeight: 16
    property real captionLineHeight: 14
    // Whether the card lies near the gallery's visible part: only then (or while it has the keys)
    // is its body made, so a gallery of many themes opens with the few cards it shows.
    property bool near: true

    implicitWidth: 220
    implicitHeight: 10 + 104 + 8 + Math.max(nameHeight, 22) + 8 + 2 * captionLineHeight + 10

    Accessible.role: Accessible.Button
    Accessible.name: card.name
    Accessible.description: card.description
    Accessible.selected: root.inUse
    Accessible.onPressAction: root.chosen()

    Keys.onMenuPressed: root.menuRequested(20, 40, true)

    // The body, made once the card may be seen (a repeater of one: a loader cannot make a bound
    // component here) and kept: a theme change can move the cards, and a body must not go while
    // the change is still reaching it.
    property bool made: false
    Component.onCompleted: made = near || activeFocus
    onNearChanged: if (near) made = true
    onActiveFocusChanged: if (activeFocus) made = true
    Repeater {
        model: root.made ? 1 : 0
        delegate: Item {
            width: root.width
            height: root.height
            // Only a made card can be seen, so only a made card is pointed at.
            HoverHandler { id: hover }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: eventPoint => root.menuRequested(eventPoint.position.x, eventPoint.position.y, false)
            }
            // A theme shape: the cards in one state share one picture, so a theme change paints a
            // few, not one for each card.
            ThemeShape {
                anchors.fill: parent
                radius: (Theme.cornerRevision, Theme.radius(12))
                fill: (Theme.colorRevision, Theme.primary(hover.hovered ? 0.06 : 0.03))
                stroke: root.marked ? Theme.colors.accent : (Theme.colorRevision, Theme.primary((Theme.revision, Theme.stroke(0.12))))
                strokeWidth: root.marked ? 2 : 1
                fillInsideStroke: true
            }
            Column {
                id: column
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 8

                ThemePreview {
                    objectName: "themePreview"
                    width: parent.width
                    height: 104
                    card: root.dark ? root.card.darkLook : root.card.lightLook
                }

                Item {
                    width: parent.width
                    height: Math.max(nameRow.implicitHeight, menuButton.height)
                    Row {
                        id: nameRow
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - menuButton.width - 6
                        spacing: 6
                        ThemeText {
                            id: nameText
                            objectName: "themeName"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, nameRow.width - badge.width - 6)
                            text: root.card.name
                            size: 13
                            weight: "semibold"
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            lineHeightMode: Text.ProportionalHeight
                            lineHeight: 1
                        }
                        Item {
                            id: badge
                            anchors.verticalCenter: parent.verticalCenter
                            width: root.editing ? (editingBadge.count > 0 ? (editingBadge.itemAt(0) as Item).width : 0)
                                                : (root.inUse ? 14 : 0)
                            height: 14
                            // Made only on the card they mark (repeaters of one, as for the body): the
                            // other cards carry no hidden badge through each theme change.
                            Repeater {
                                id: editingBadge
                                model: root.editing ? 1 : 0
                                delegate: Item {
                                    width: editingText.implicitWidth
                                    height: 14
                                    ThemeText {
                                        id: editingText
                                        objectName: "editingBadge"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "Editing"
                                        size: 10
                                        weight: "bold"
                                        color: Theme.colors.accent
                                    }
                                }
                            }
                            Repeater {
                                model: !root.editing && root.inUse ? 1 : 0
                                delegate: SymbolIcon {
                                    objectName: "inUseBadge"
                                    anchors.centerIn: parent
                                    name: "checkmark.circle.fill"
                                    size: 14
                                    color: Theme.colors.accent
                                    Accessible.name: "In use"
                                }
                            }
                        }
                    }
                    MenuButton {
                        id: menuButton
                        objectName: "cardMenuButton"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        title: root.card.name + " actions"
                        onClicked: {
                            const point = menuButton.mapToItem(root, 0, menuButton.height + 4)
                            root.menuRequested(point.x, point.y, menuButton.visualFocus)
                        }
                    }
                }

                ThemeText {
                    id: descriptionText
                    objectName: "themeDescription"
                    width: parent.width
                    text: root.card.description
                    textStyle: "caption"
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    // Two lines always, so the cards of a row line up.
                    height: 2 * root.captionLineHeight
                    verticalAlignment: Text.AlignTop
                }
            }
        }
    }
    FocusRing { visible: root.activeFocus }
}
