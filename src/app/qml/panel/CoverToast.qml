import QtQuick
import Tarnel

// The toast above whatever covers the panel (a sheet, the tour): the strip that shows it otherwise
// lies under the cover, where the cover's user cannot read it. It hangs from the window's top,
// over the sheet's title rather than its buttons, and takes no clicks. Given `clearOf` (a sheet's
// surface), it covers none of that sheet's title nor the control that has the keys, where the user
// types on: it lies in the band above the sheet where it fits there, else over the sheet's middle,
// else just under that control, else just over it.
Item {
    id: root

    property Item clearOf: null
    property string text: ""
    property string kind: "notice"
    property bool shown: false
    // The toast's object name, which its line's parts start with too.
    property string name: "coverToast"

    Rectangle {
        objectName: root.name
        parent: root.Window.contentItem ?? root
        // Over every sheet's layer, under the popup layer.
        z: 150
        visible: root.shown && root.text !== ""
        anchors.horizontalCenter: parent.horizontalCenter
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
        y: !root.clearOf ? 18
            : band >= height + 8 ? Math.round((band - height) / 2)
            : clearOfKeys(middle) ? middle
            : under + height <= parent.height - 6 ? under
            : Math.round(keysTop - 12 - height)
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
            // A long toast wraps within the window rather than running past its edges.
            maxWidth: (root.Window.contentItem ?? root).width - 68
        }
    }
}
