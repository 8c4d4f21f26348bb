import QtQuick
import QtQuick.Templates as T
import Tarnel

// A segmented choice: one segment per option ({title, value}), the chosen one raised.
Item {
    id: root

    property string title
    property var options: []
    property var selection

    signal chosen(var value)

    implicitWidth: 210
    implicitHeight: 24
    Accessible.role: Accessible.PageTabList
    Accessible.name: title

    ThemeShape {
        anchors.fill: parent
        radius: (Theme.cornerRevision, Theme.radius(7))
        fill: (Theme.colorRevision, Theme.primary(0.06))
        stroke: Theme.primary((Theme.revision, Theme.stroke(0.1)))
        strokeWidth: 1
    }
    Row {
        anchors.fill: parent
        anchors.margins: 2
        Repeater {
            model: root.options
            delegate: T.AbstractButton {
                id: segment
                // Clicks leave the keyboard with the search field; Tab reaches each segment.
                focusPolicy: Qt.TabFocus
                required property var modelData
                readonly property bool selected: modelData.value === root.selection
                // The delegate reads its view's root by id, as QML allows; this qmllint flags any such read.
                width: (root.width - 4) / Math.max(1, root.options.length)  // qmllint disable unqualified
                height: parent.height
                hoverEnabled: true
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.title
                Accessible.selected: selected
                background: ThemeShape {
                    radius: (Theme.cornerRevision, Theme.radius(5))
                    fill: segment.selected ? Theme.colors.elevated : (segment.hovered ? (Theme.colorRevision, Theme.primary(0.05)) : "transparent")
                    stroke: segment.selected ? (Theme.colorRevision, Theme.primary(0.1)) : "transparent"
                    strokeWidth: 1
                }
                contentItem: ThemeText {
                    text: segment.modelData.title
                    size: 11.5
                    weight: segment.selected ? "semibold" : "medium"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1
                }
                onClicked: {
                    root.selection = modelData.value  // qmllint disable unqualified
                    root.chosen(modelData.value)
                }
                FocusRing { control: segment }
            }
        }
    }
}
