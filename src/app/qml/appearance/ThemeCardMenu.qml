pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarnel

// The menu of one theme card: "Use", "Customize" (a copy of a built-in theme), "Duplicate", "Copy Share Code", "Export Theme File…" and, for
// a theme of the user's own, "Delete…". Up and Down move through the entries that are enabled,
// Return or Space picks one, Escape closes it and gives the keys back to where they were.
T.Popup {
    id: menu
    objectName: "themeCardMenu"

    property var card: ({})
    property bool canDuplicate: true
    // Room for another custom theme: a built-in theme's copy needs it.
    property bool canAdd: true
    property int current: -1

    signal picked(string name, string id)

    readonly property var entries: {
        const all = [{ name: "use", title: "Use", enabled: true },
                     { name: "customize", title: card.isPreset === false ? "Customize" : "Customize a Copy",
                       enabled: card.isPreset === false || canAdd },
                     { name: "duplicate", title: "Duplicate", enabled: canDuplicate },
                     { name: "separator", title: "", enabled: false },
                     { name: "copyShareCode", title: "Copy Share Code", enabled: true },
                     { name: "export", title: "Export Theme File…", enabled: true }]
        if (card.isPreset === false) {
            all.push({ name: "separator", title: "", enabled: false })
            all.push({ name: "delete", title: "Delete…", enabled: true })
        }
        return all
    }

    function step(by: int) {
        for (let i = 1; i <= entries.length; ++i) {
            const next = (current + by * i + entries.length * 2) % entries.length
            if (entries[next].enabled) {
                current = next
                return
            }
        }
    }
    function pick(index: int) {
        if (index < 0 || !entries[index].enabled) return
        const chosen = entries[index].name
        const id = card.id
        close()
        picked(chosen, id)
    }
    // Opens at a point of `over` for `theme`, with the keys when `fromKeys`.
    function openFor(theme: var, over: Item, x: real, y: real, fromKeys: bool) {
        card = theme
        const point = over.mapToItem(parent, x, y)
        menu.x = point.x
        menu.y = point.y
        const before = over.Window.activeFocusItem
        current = fromKeys ? 0 : -1
        open()
        // Held once the menu is in the window, for what had the keys before it opened.
        FocusReturn.holdForMenu(keys, before)
        keys.forceActiveFocus()
    }

    padding: 5
    margins: 8
    focus: true
    modal: false
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    implicitWidth: Math.max(contentItem.implicitWidth + 10, 190)
    implicitHeight: contentItem.implicitHeight + 10
    onClosed: FocusReturn.giveBack(keys)

    // Our own control: no style replaces this item, so building it at once loses nothing.
    contentItem: Column {  // qmllint disable deferred-property-id
        Item {
            id: keys
            width: 0
            height: 0
            focus: true
            Keys.onUpPressed: menu.step(-1)
            Keys.onDownPressed: menu.step(1)
            Keys.onReturnPressed: menu.pick(menu.current)
            Keys.onEnterPressed: menu.pick(menu.current)
            Keys.onSpacePressed: menu.pick(menu.current)
            Keys.onEscapePressed: menu.close()
        }
        Repeater {
            model: menu.entries
            delegate: Item {
                id: slot
                required property var modelData
                required property int index
                readonly property bool separator: modelData.name === "separator"
                width: Math.max(implicitWidth, menu.availableWidth)
                implicitWidth: separator ? 0 : entry.implicitWidth
                implicitHeight: separator ? 9 : 26
                Rectangle {
                    visible: slot.separator
                    anchors.verticalCenter: parent.verticalCenter
                    x: 6
                    width: parent.width - 12
                    height: 1
                    color: Theme.primary(Theme.dark ? 0.18 : 0.14)
                }
                T.ItemDelegate {
                    id: entry
                    objectName: "themeCardMenu-" + slot.modelData.name
                    visible: !slot.separator
                    anchors.fill: parent
                    implicitWidth: contentItem.implicitWidth + 16
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    enabled: slot.modelData.enabled
                    // One entry is highlighted, whether the pointer or the arrows went there last.
                    highlighted: enabled && menu.current === slot.index
                    onHoveredChanged: if (hovered && enabled) menu.current = slot.index
                    onClicked: menu.pick(slot.index)
                    Accessible.role: Accessible.MenuItem
                    Accessible.name: slot.modelData.title
                    contentItem: ThemeText {
                        objectName: "themeCardMenuText"
                        leftPadding: 8
                        rightPadding: 8
                        text: slot.modelData.title
                        verticalAlignment: Text.AlignVCenter
                        color: entry.highlighted ? Theme.colors.buttonText
                                                 : (entry.enabled ? (slot.modelData.name === "delete" ? Theme.colors.danger : Theme.colors.text)
                                                                  : Theme.colors.secondaryText)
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
    }
    background: Item {
        SoftShadow {
            anchors.fill: parent
            anchors.margins: -margin
            margin: 24
            radius: (Theme.cornerRevision, Theme.radius(8))
            blur: 12
            offsetY: 4
            color: Theme.alpha("black", Theme.dark ? 0.45 : 0.18)
        }
        ThemeShape {
            anchors.fill: parent
            radius: (Theme.cornerRevision, Theme.radius(8))
            fill: Theme.colors.elevated
            stroke: (Theme.colorRevision, Theme.primary(0.12))
        }
    }
}
