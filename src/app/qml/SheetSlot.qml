import QtQuick

// A sheet made only while it is open: `open` makes it from the loader's component, or from the file
// `sheet` names with `sheetProperties`, and it goes once it has hidden itself. A closed sheet then
// holds no items and no painted pictures, and its layer, which lies over the window's content, never
// outlives it on screen. A sheet from a file is not even compiled before it first opens.
Loader {
    id: root

    required property bool open
    property url sheet
    property var sheetProperties: ({})
    property bool keeps: false

    anchors.fill: parent
    active: false
    onOpenChanged: if (open) active = true
    Component.onCompleted: {
        // Kept by the loader while inactive: each opening makes the sheet from them again.
        if (String(sheet) !== "")
            setSource(sheet, sheetProperties)
        active = open
    }

    Connections {
        target: root.item
        function onVisibleChanged() {
            if (!(root.item as Item).visible && !root.keeps)
                root.active = false
        }
    }
}
