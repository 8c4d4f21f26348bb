pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// A row of joined segments of which one is chosen. `options` is a list of {title, value}; choosing
// a segment tells `chosen`, and the owner's binding of `selection` shows the choice (writing it here
// would cut that binding, and the row would go on showing a choice the owner has since changed). Tab reaches the row; Left and Right choose the
// neighbouring segment. `title` is the control's spoken name (it is not shown).
Item {
    id: root

    property string title
    property var selection
    property var options: []

    signal chosen(var value)

    readonly property int selectedIndex: {
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === selection) return i
        }
        return -1
    }
    readonly property real shapeRadius: (Theme.cornerRevision, Theme.radius(7))
    // The width at which every title shows whole in its equal segment, at the text size in use.
    readonly property real fittingWidth: {
        let widest = 0
        for (let i = 0; i < segmentList.count; ++i) {
            const segment = segmentList.itemAt(i)
            if (segment) widest = Math.max(widest, segment.implicitWidth)
        }
        return widest * segmentList.count + 4
    }

    function choose(index) {
        if (index < 0 || index >= options.length || index === selectedIndex) return
        chosen(options[index].value)
    }

    activeFocusOnTab: true
    implicitWidth: 240
    implicitHeight: 24
    opacity: enabled ? 1 : 0.45

    Accessible.role: Accessible.PageTabList
    Accessible.name: title
    Accessible.description: selectedIndex >= 0 ? options[selectedIndex].title : ""

    Keys.onLeftPressed: choose(selectedIndex - 1)
    Keys.onRightPressed: choose(selectedIndex + 1)

    ThemeShape {
        anchors.fill: parent
        radius: root.shapeRadius
        fill: (Theme.colorRevision, Theme.primary(0.06))
        stroke: Theme.primary((Theme.revision, Theme.stroke(0.16)))
    }

    Row {
        id: segments
        anchors.fill: parent
        anchors.margins: 2
        Repeater {
            id: segmentList
            model: root.options
            delegate: Item {
                id: segment
                required property int index
                required property var modelData
                readonly property bool selected: index === root.selectedIndex
                objectName: "segment-" + index
                width: segments.width / Math.max(1, root.options.length)
                height: segments.height
                implicitWidth: label.implicitWidth + 12

                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.title
                Accessible.selected: selected
                Accessible.onPressAction: root.choose(index)

                ThemeShape {
                    anchors.fill: parent
                    radius: Math.max(0, root.shapeRadius - 2)
                    fill: segment.selected ? Theme.colors.button
                                           : (hover.hovered && root.enabled ? (Theme.colorRevision, Theme.primary(0.07)) : "transparent")
                    Behavior on fill {
                        enabled: !Theme.reduceMotion
                        ColorAnimation { duration: (Theme.revision, Theme.motion(120)); easing.type: Easing.OutQuad }
                    }
                }
                ThemeText {
                    id: label
                    objectName: "segmentTitle"
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    anchors.rightMargin: 6
                    text: segment.modelData.title
                    weight: segment.selected ? "medium" : ""
                    color: segment.selected ? Theme.colors.buttonText : Theme.colors.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1
                }
                HoverHandler { id: hover }
                TapHandler { onTapped: root.choose(segment.index) }
            }
        }
    }
    FocusRing { visible: root.activeFocus }
}
