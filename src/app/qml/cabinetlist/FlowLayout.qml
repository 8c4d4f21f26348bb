import QtQuick

// Its children left to right, wrapped onto a new row when the width is used up, like words in a
// paragraph. The first child of a row is never wrapped, even when it is wider than the row.
Item {
    id: root

    property real spacing: 6
    // The width offered; none (Infinity) keeps every child on one row.
    property real availableWidth: Infinity

    // Where each child goes, and the size that needs; children are measured at their ideal size.
    readonly property var placement: {
        let x = 0, y = 0, rowHeight = 0, widest = 0
        const places = []
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            // The repeater that makes the children is a child too, but no view.
            if (!child.visible || child instanceof Repeater) {
                places.push(null)
                continue
            }
            const w = child.implicitWidth, h = child.implicitHeight
            if (x > 0 && x + w > availableWidth) {
                y += rowHeight + spacing
                x = 0
                rowHeight = 0
            }
            places.push({ x: x, y: y })
            x += w + spacing
            rowHeight = Math.max(rowHeight, h)
            widest = Math.max(widest, x - spacing)
        }
        return { places: places, width: Math.min(availableWidth, widest), height: y + rowHeight }
    }

    implicitWidth: placement.width
    implicitHeight: placement.height

    onPlacementChanged: {
        for (let i = 0; i < children.length; ++i) {
            const place = placement.places[i]
            if (!place) continue
            children[i].x = place.x
            children[i].y = place.y
            children[i].width = children[i].implicitWidth
            children[i].height = children[i].implicitHeight
        }
    }
}
