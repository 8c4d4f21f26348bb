import QtQuick
import Tarnel

// The item actions of a line that names a catalog item, laid over the line: hovering registers the
// line as the one under the pointer (plain state of the model: nothing redraws), a secondary click
// opens the item's context menu, and the quick look pops up beside the line while the model's
// quick-look key is this line's. A line without an item gets none of these. Everything here stays
// enabled inside a disabled view.
Item {
    id: root

    required property AppModel model
    // The line's key, unique among all lines of the panel ("quote:" and the line's identifier).
    required property string key
    // The line's catalog item (an opaque value from the model); empty when the item is unknown.
    required property var item
    property bool canOpen: true
    // Hovering registers the line as the one under the pointer.
    property bool hover: true
    // The line's own button that opens its quick look: the keys go there as the look closes when
    // what had them is out of sight (a field the user scrolled away from before the pointer's Ctrl+I).
    property Item opener: null

    readonly property bool known: model !== null && item !== undefined && item !== null
    // The key is read only while a look is open: a bound row makes no copy of it.
    readonly property bool lookOpen: known && model.lineItems.quickLookKey !== "" && model.lineItems.quickLookKey === key

    // Command-click on the line's SKU.
    function openInItems() {
        if (root.known) root.model.lineItems.openLineItem(root.item)
    }

    enabled: true

    HoverHandler {
        enabled: root.known && root.hover
        onHoveredChanged: {
            if (hovered)
                root.model.lineItems.pointerEntered(root.key, root.item, root.canOpen)
            else
                root.model.lineItems.pointerLeft(root.key)
        }
    }

    TapHandler {
        enabled: root.known
        acceptedButtons: Qt.RightButton
        onTapped: (point) => {
            menu.active = true
            const made = menu.item as LineItemMenu
            if (made) made.popupAt(point.position.x, point.position.y)
        }
    }

    // A line that goes (its composer closed) takes its quick look with it, so the look does not
    // come back, detached, when the composer opens again.
    Component.onDestruction: {
        if (!root.model) return
        root.model.lineItems.pointerLeft(root.key)
        if (root.lookOpen) root.model.lineItems.quickLookClosed(root.key)
    }

    // The menu is made at its first opening and kept: a long list's rows each hold one, and a row
    // scrolled into sight is bound to its line again, menu and all.
    Loader {
        id: menu
        active: false
        sourceComponent: LineItemMenu {
            model: root.model  // qmllint disable unqualified
            key: root.key  // qmllint disable unqualified
            item: root.item  // qmllint disable unqualified
            canOpen: root.canOpen  // qmllint disable unqualified
        }
    }

    // The card exists only while it is open: a long quote builds none up front.
    Loader {
        id: popover
        objectName: "quickLookLoader"
    }
    onLookOpenChanged: {
        if (lookOpen)
            popover.setSource("QuickLookPopover.qml", { model: root.model, key: root.key, item: root.item,
                                                        canOpen: root.canOpen, line: root })
        else
            popover.source = ""
    }
    Component.onCompleted: if (lookOpen) lookOpenChanged()
}
