import QtQuick
import QtQuick.Templates as T
import Tarnel

// The toast above whatever covers the panel (a sheet, the tour): the strip that shows it otherwise
// lies under the cover, where the cover's user cannot read it. It hangs from the window's top,
// over the sheet's title rather than its buttons, and takes no clicks. Given `clearOf` (a sheet's
// surface), it covers none of that sheet's title nor the control that has the keys, where the user
// types on: it lies in the band above the sheet where it fits there, else in the first place down
// the sheet where it covers none of its texts, symbols and controls (a result's price, a preview's
// tax), in the middle of the widest such place, else beside the sheet where the window leaves room
// for it there, wrapped, else over the sheet's middle, else just under that control, else just
// over it.
Item {
    id: root

    property Item clearOf: null
    property string text: ""
    property string kind: "notice"
    property bool shown: false
    // The toast's object name, which its line's parts start with too.
    property string name: "coverToast"

    Rectangle {
        id: rect
        objectName: root.name
        parent: root.Window.contentItem ?? root
        // Over every sheet's layer, under the popup layer.
        z: 150
        visible: root.shown && root.text !== ""
        x: side > 0 ? Math.round((side - width) / 2) : Math.round((parent.width - width) / 2)
        readonly property real band: root.clearOf
            ? (root.clearOf.y, root.clearOf.height, root.clearOf.mapToItem(parent, 0, 0).y) : 0
        readonly property Item keys: root.clearOf ? root.Window.activeFocusItem : null
        readonly property real keysTop: keys ? (keys.y, keys.height, keys.mapToItem(parent, 0, 0).y) : 0
        readonly property real keysBottom: keys ? keysTop + keys.height : 0
        function clearOfKeys(top: real): bool {
            return !keys || top + height + 4 <= keysTop || top >= keysBottom + 4
        }
        readonly property real middle: Math.round(band + (root.clearOf ? root.clearOf.height - height : 0) / 2)
        readonly property real under: Math.round(keysBottom + 12)
        // Found as the toast comes, over the sheet as it is then; -1 while there is no such place.
        property real free: -1
        // The room left of the sheet the toast lies in, wrapped to it; 0 while it lies over the sheet.
        property real side: 0
        function findFree() {
            side = 0
            free = root.clearOf ? freePlace(root.clearOf) : -1
            const room = root.clearOf ? root.clearOf.mapToItem(parent, 0, 0).x : 0
            if (root.clearOf && free < 0 && band < height + 8 && room >= 150) side = room
        }
        // What `surface` draws where the toast could lie, in this item's parent: each shown text,
        // symbol and control, as far as the views around it clip it.
        function drawnParts(surface: Item): var {
            const host = parent
            const parts = []
            const within = (a, b) => {
                const x = Math.max(a.x, b.x), y = Math.max(a.y, b.y)
                return { x: x, y: y, w: Math.min(a.x + a.w, b.x + b.w) - x, h: Math.min(a.y + a.h, b.y + b.h) - y }
            }
            const look = (item, clip) => {
                if (!item.visible || item.opacity <= 0) return
                const at = item.mapToItem(host, 0, 0)
                const place = within({ x: at.x, y: at.y, w: item.width, h: item.height }, clip)
                const drawn = item instanceof T.AbstractButton || item instanceof TextInput || item instanceof TextEdit
                              || item instanceof Image || (item instanceof Text && (item as Text).text !== "")
                if (drawn) {
                    if (place.w > 0 && place.h > 0) parts.push(place)
                    if (!(item instanceof Text) && !(item instanceof Image)) return
                }
                const inner = item.clip || item instanceof Flickable ? place : clip
                if (inner.w <= 0 || inner.h <= 0) return
                for (let i = 0; i < item.children.length; ++i) look(item.children[i], inner)
            }
            const at = surface.mapToItem(host, 0, 0)
            look(surface, { x: at.x, y: at.y, w: surface.width, h: surface.height })
            return parts
        }
        // The top of the toast, as wide as it is and centred in the window, in the middle of the
        // tallest run of places down `surface` where it covers none of its drawn parts; -1 where
        // there is none.
        function freePlace(surface: Item): real {
            const parts = drawnParts(surface)
            const left = Math.round((parent.width - width) / 2) - 4
            const top = surface.mapToItem(parent, 0, 0).y
            let best = -1, bestRun = 0, start = -1
            for (let y = top + 4; y + height + 4 <= top + surface.height + 2; y += 2) {
                const clear = y + height + 4 <= top + surface.height
                              && parts.every(part => part.x >= left + width + 8 || part.x + part.w <= left
                                                     || part.y >= y + height + 4 || part.y + part.h <= y - 4)
                if (clear && start < 0) start = y
                if (!clear && start >= 0) {
                    if (y - start > bestRun) {
                        bestRun = y - start
                        best = Math.round((start + y - 2) / 2)
                    }
                    start = -1
                }
            }
            return best
        }
        y: !root.clearOf ? 18
            : band >= height + 8 ? Math.round((band - height) / 2)
            : free >= 0 && clearOfKeys(free) ? free
            : side > 0 ? middle
            : clearOfKeys(middle) ? middle
            : under + height <= parent.height - 6 ? under
            : Math.round(keysTop - 12 - height)
        onVisibleChanged: if (visible) findFree()
        Component.onCompleted: if (visible) findFree()
        Connections {
            target: root
            function onClearOfChanged() { rect.findFree() }
        }
        width: line.implicitWidth + 28
        height: line.implicitHeight + 14
        radius: Math.min(height / 2, 16)
        color: Theme.colors.elevated
        border.color: (Theme.colorRevision, Theme.primary(0.16))
        border.width: 1
        clip: true
        ToastLine {
            id: line
            anchors.centerIn: parent
            text: root.text
            kind: root.kind
            textSize: 12
            namePrefix: root.name
            // A long toast wraps within the window rather than running past its edges, or within
            // the room beside the sheet, whole.
            maxWidth: rect.side > 0 ? rect.side - 44 : (root.Window.contentItem ?? root).width - 68
            maxLines: rect.side > 0 ? 10 : 2
        }
    }
}
