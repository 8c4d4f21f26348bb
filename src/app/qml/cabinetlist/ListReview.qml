import QtQuick
import Tarnel

// The review of a matched list: counts of how the lines came out, the assembly and product-line
// choice, the assist bar, the table of rows with the ignored ones under it, and the footer.
Column {
    id: root

    required property CabinetListSheet sheet
    readonly property ListMarks marks: ListMarks {}
    readonly property ListRowLook look: ListRowLook {}
    // The height the review may take; the table of rows gives up what the rest needs, so the title
    // and the footer stay in sight and only the rows scroll.
    property real room: 10000

    spacing: 12

    // The review replaces the list's field: its first field takes the keys, so that Escape, Tab
    // and Return reach the sheet.
    function takeKeys() {
        if (!root.visible)
            return
        const field = KeyLayer.firstFieldIn(root)
        if (!field)
            return
        field.forceActiveFocus(Qt.OtherFocusReason)
        const line = field as TextInput
        if (line)
            line.selectAll()
    }
    onVisibleChanged: if (visible) Qt.callLater(root.takeKeys)  // qmllint disable type

    // A row's control that Tab gives the keys to is scrolled into sight with its whole row, where
    // the row fits.
    function keepInSight(item: Item) {
        let row = null
        for (let each = item; each; each = each.parent) {
            if (each.parent === table.contentItem) {
                row = each
                break
            }
        }
        if (!row)
            return
        const shown = row.height <= table.height ? row : item
        const top = shown.mapToItem(table.contentItem, 0, 0).y
        if (top < table.contentY)
            table.contentY = top
        else if (top + shown.height > table.contentY + table.height)
            table.contentY = top + shown.height - table.height
    }
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            if (root.visible)
                root.keepInSight(root.Window.activeFocusItem)
        }
    }

    Item {
        id: header
        // The counts go under the title when both do not fit on one line.
        readonly property bool fits: title.implicitWidth + 12 + counts.implicitWidth <= width
        width: parent.width
        height: fits ? Math.max(title.height, counts.height) : title.height + 6 + counts.height
        ThemeText {
            id: title
            text: "Paste a cabinet list"
            size: 20
            weight: "semibold"
            heading: true
        }
        Row {
            id: counts
            objectName: "counts"
            x: header.fits ? parent.width - width : 0
            y: header.fits ? (title.height - height) / 2 : title.height + 6
            spacing: 6
            Repeater {
                model: root.sheet.counts
                MarkChip {
                    required property cabinetListCount modelData
                    text: modelData.text
                    tint: root.marks.color(modelData.mark)  // qmllint disable unqualified
                    size: 11
                    weight: "medium"
                    horizontal: 8
                    vertical: 3
                }
            }
        }
    }

    Row {
        id: choices
        spacing: 12
        enabled: !root.sheet.adding
        Dropdown {
            objectName: "assembly"
            title: "Assembly"
            showsTitle: false
            selection: root.sheet.assembled
            options: [{ title: "RTA", value: false }, { title: "Assembled", value: true }]
            onChosen: value => root.sheet.assembled = value
        }
        Dropdown {
            objectName: "productLine"
            visible: root.sheet.productLines.length >= 2
            title: "Product line"
            selection: root.sheet.productLine
            options: root.sheet.productLineOptions
            onChosen: value => root.sheet.chooseProductLine(value)
        }
    }

    AssistBar {
        id: assist
        width: parent.width
        sheet: root.sheet
    }

    Card {
        width: parent.width
        height: Math.max(120, Math.min(380, root.room - header.height - choices.height - assist.height
                                                - footer.height - 4 * root.spacing))
        // The list makes only the rows in sight: a pasted list may have thousands.
        ListView {
            id: table
            objectName: "reviewTable"
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            enabled: !root.sheet.adding
            model: root.sheet.rows
            // The delegate and the footer read the review's ids, which the linter does not follow into them.
            // qmllint disable unqualified
            delegate: Column {
                id: entry
                required property int index
                required property cabinetListRow row
                width: table.width
                PaneDivider { visible: entry.index > 0; vertical: false; width: entry.width }
                ListRowView {
                    objectName: "row-" + entry.index
                    width: entry.width
                    sheet: root.sheet
                    row: entry.row
                    marks: root.marks
                    look: root.look
                }
            }
            footer: IgnoredRows {
                width: table.width
                sheet: root.sheet
            }
            // qmllint enable unqualified
        }
    }

    ListFooter {
        id: footer
        width: parent.width
        sheet: root.sheet
    }
}
