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

    // What each segment needs to show its title whole.
    readonly property var needs: {
        const each = []
        for (let index = 0; index < segments.count; ++index) {
            const segment = segments.itemAt(index) as Item  // qmllint disable unqualified
            if (segment)
                each.push(segment.need)
        }
        return each
    }
    // The width every title needs whole: a picker narrower than this shares out its room by need,
    // and its owner may widen it (the largest text size).
    readonly property real neededWidth: needs.reduce((sum, need) => sum + need, 4)
    readonly property real widestNeed: Math.max(0, ...needs)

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
            id: segments
            model: root.options
            delegate: T.AbstractButton {
                id: segment
                // Clicks leave the keyboard with the search field; Tab reaches each segment.
                focusPolicy: Qt.TabFocus
                required property var modelData
                readonly property bool selected: modelData.value === root.selection
                // Its title's width with room around it.
                readonly property real need: Math.ceil(contentItem.implicitWidth) + 12
                // Equal segments while every title fits one; else each its need and an equal share
                // of what is left, or less by need when even that does not fit.
                // The delegate reads its view's root by id, as QML allows; this qmllint flags any such read.
                width: {
                    const room = root.width - 4  // qmllint disable unqualified
                    const count = Math.max(1, root.options.length)  // qmllint disable unqualified
                    const needs = root.neededWidth - 4  // qmllint disable unqualified
                    if (root.widestNeed * count <= room)  // qmllint disable unqualified
                        return room / count
                    return needs > room ? need * room / needs : need + (room - needs) / count
                }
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
                    elide: Text.ElideRight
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
