import QtQuick
import Tarnel

// Chips of given widths in a flow of a given width, for the flow's wrapping rule.
Item {
    id: root

    required property var widths
    required property real offered

    FlowLayout {
        objectName: "flow"
        availableWidth: root.offered
        Repeater {
            model: root.widths
            Rectangle {
                required property int index
                required property real modelData
                objectName: "chip-" + index
                implicitWidth: modelData
                implicitHeight: 20 + index
            }
        }
    }
}
