import QtQuick
import QtQuick.Templates as T
import Tarnel

// A row's "…" menu: split the line into several, or join it with the next. The open menu owns
// the keys: arrows move, Return chooses, Escape closes it and leaves the sheet open.
IconButton {
    id: root

    property int line
    // Empty when the row has no next pasted line.
    property string joinEntry

    signal splitChosen()
    signal joinChosen()

    symbol: "ellipsis.circle"
    help: "Split this line into several, or join it with the next"
    hitSize: 22
    Accessible.name: "Split or join line " + line
    // The menu is made at the first click, which opens it; a later click opens it again.
    onClicked: {
        if (menuMaker.active)
            menuMaker.opened()
        else
            menuMaker.active = true
    }

    // A list of thousands makes a row for each line scrolled to: its menus are made when asked.
    Loader {
        id: menuMaker

        signal opened()

        active: false
        // The menu reads the button's ids, which the linter does not follow into it.
        // qmllint disable unqualified
        sourceComponent: Item {
            Component.onCompleted: menu.open()
            Connections {
                target: menuMaker
                function onOpened() { menu.open() }
            }
            T.Popup {
                id: menu
                objectName: "lineMenu"

                property int current: 0
                readonly property var entries: root.joinEntry === "" ? ["Split into several lines…"]
                                                                       : ["Split into several lines…", root.joinEntry]

                function choose(index: int) {
                    close()
                    if (index === 0) root.splitChosen()
                    else root.joinChosen()
                }

                y: root.height + 2
                x: root.width - width
                padding: 5
                focus: true
                closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
                onAboutToShow: current = 0
                implicitWidth: Math.min(Math.max(contentItem.implicitWidth + 10, 200), 420)
                implicitHeight: contentItem.implicitHeight + 10

                // Our own control: no style replaces this item, so building it at once loses nothing.
                contentItem: Column {  // qmllint disable deferred-property-id
                    focus: true
                    Keys.onUpPressed: menu.current = Math.max(0, menu.current - 1)
                    Keys.onDownPressed: menu.current = Math.min(menu.entries.length - 1, menu.current + 1)
                    Keys.onReturnPressed: menu.choose(menu.current)
                    Keys.onEnterPressed: menu.choose(menu.current)
                    Repeater {
                        model: menu.entries
                        T.ItemDelegate {
                            id: entry
                            required property int index
                            required property string modelData
                            objectName: "lineMenuEntry-" + index
                            width: Math.max(implicitWidth, menu.availableWidth)  // qmllint disable unqualified
                            implicitWidth: contentItem.implicitWidth + 16
                            implicitHeight: 26
                            focusPolicy: Qt.NoFocus
                            hoverEnabled: true
                            // One entry is highlighted, whether the pointer or the arrows went there last.
                            highlighted: menu.current === index  // qmllint disable unqualified
                            onHoveredChanged: if (hovered) menu.current = index  // qmllint disable unqualified
                            onClicked: menu.choose(index)  // qmllint disable unqualified
                            contentItem: ThemeText {
                                leftPadding: 8
                                text: entry.modelData
                                verticalAlignment: Text.AlignVCenter
                                color: entry.highlighted ? Theme.colors.buttonText : Theme.colors.text
                                lineHeightMode: Text.ProportionalHeight
                                lineHeight: 1
                            }
                            background: ThemeShape {
                                radius: (Theme.cornerRevision, Theme.radius(5))
                                fill: entry.highlighted ? Theme.colors.button : "transparent"
                            }
                        }
                    }
                }
                background: ThemeShape {
                    radius: (Theme.cornerRevision, Theme.radius(8))
                    fill: Theme.colors.elevated
                    stroke: (Theme.colorRevision, Theme.primary(0.12))
                }
            }
        }
    // qmllint enable unqualified
    }
}
