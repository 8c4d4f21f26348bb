import QtQuick
import Tarnel

// Scrolls `flickable` so that the item taking the focus inside `content` (by Tab, a click, or as an
// editor opens) is in sight, and keeps it there, whole, as the view or its content changes size under
// it (a shorter window, a larger text). An ancestor with `KeyRules.revealedWhole: true` (an editor that opens
// below the fold) is brought into sight with it, from its top, as far as the focused item stays in
// sight too. An item with `KeyRules.revealedOnFocus: false` (a list the keys fall back to as the row
// that had them goes out of sight) is left where it is.
QtObject {
    id: root

    required property Flickable flickable
    required property Item content
    // The item last revealed, revealed again while it keeps the keys and the content or the view
    // changes size (an editor laid out after its field took the focus, the window made shorter, a
    // larger text), until the user scrolls or presses in the view.
    property Item revealing: null

    // Whether `item` has the keys, or has them back once its window is active again (the text
    // size is chosen in another window).
    function keeps(item: Item): bool {
        return !!item && (item.activeFocus || (item.focus && !root.flickable.Window.active))
    }

    function reveal(item: Item) {
        if (!item) return
        if (!KeyLayer.revealedOnFocus(item)) return
        const view = root.flickable
        // Places are measured where `contentY` is, which a margin around the content moves.
        const frame = view.contentItem
        let top = item.mapToItem(frame, 0, 0).y
        let bottom = top + item.height
        let inside = false
        for (let each = item.parent; each; each = each.parent) {
            if (each === root.content) {
                inside = true
                break
            }
            // A field that scrolls inside a box of its own (a tall note) shows as that box does.
            if (each instanceof Flickable) {
                const shown = each.mapToItem(frame, 0, 0).y
                top = Math.max(top, shown)
                bottom = Math.min(bottom, shown + each.height)
            }
        }
        if (!inside) return
        const whole = KeyLayer.revealedWholeAround(item, root.content)
        if (whole) {
            const wholeTop = whole.mapToItem(frame, 0, 0).y
            if (bottom - wholeTop <= view.height - 16) {
                top = wholeTop
                bottom = Math.max(bottom, Math.min(wholeTop + whole.height, wholeTop + view.height - 16))
            }
        }
        const most = Math.max(0, view.contentHeight - view.height)
        if (top < view.contentY)
            view.contentY = Math.max(0, top - 8)
        else if (bottom > view.contentY + view.height)
            view.contentY = Math.min(most, Math.min(top - 8, bottom - view.height + 8))
    }

    // The flickable goes first as its window tears down; the window may still tell of the focus.
    readonly property Connections focusWatch: Connections {
        target: root.flickable ? root.flickable.Window.window : null
        function onActiveFocusItemChanged() {
            if (!root.flickable || !root.content) return
            const now = root.flickable.Window.activeFocusItem
            // A window that gives the keys to another keeps where they come back.
            if (!now && !root.flickable.Window.active) return
            root.revealing = now
            root.reveal(now)
        }
    }
    readonly property Connections growthWatch: Connections {
        target: root.flickable
        function onContentHeightChanged() {
            if (root.keeps(root.revealing)) root.reveal(root.revealing)
        }
        function onHeightChanged() {
            if (root.keeps(root.revealing)) root.reveal(root.revealing)
        }
        function onMovementStarted() { root.revealing = null }
    }
    // A press in the view is the user's own act there: a choice clicked grows the content under the
    // pointer, and the view stays where the click was aimed. It only watches: the press goes on to
    // what is under it.
    readonly property Item pressWatch: Item {
        parent: root.flickable
        anchors.fill: parent
        z: 1
        PointHandler {
            acceptedButtons: Qt.AllButtons
            onActiveChanged: if (active) root.revealing = null
        }
    }
}
