import QtQuick

// A sheet made only while it is open: `open` makes it from the loader's component, and it goes
// once it has hidden itself. A closed sheet then holds no items and no painted pictures, and its
// layer, which lies over the window's content, never outlives it on screen.
Loader {
    id: root

    required property bool open

    anchors.fill: parent
    active: false
    onOpenChanged: if (open) active = true
    Component.onCompleted: active = open

    Connections {
        target: root.item
        function onVisibleChanged() {
            if (!(root.item as Item).visible)
                root.active = false
        }
    }
}
