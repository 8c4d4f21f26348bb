pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarnel

// Every amount owed that a save will change, each with its old and new value, then the totals and a
// note; read-only, the hosting sheet brings the buttons. Up to eight rows stand directly, more
// scroll in a fixed height.
Item {
    id: root

    // The model's confirmation as texts: "rows" (each "label", "old", "new"), "oldTotal", "newTotal".
    required property var confirmation
    required property string totalLabel
    required property string note

    readonly property int rowsShownWhole: 8
    readonly property var rows: confirmation.rows || []
    readonly property bool scrolls: rows.length > rowsShownWhole

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 24

    Accessible.role: Accessible.Grouping
    Accessible.name: "Confirm the amounts"

    Rectangle {
        anchors.fill: parent
        radius: 10
        // A light tint would lift the dark ground until the secondary texts on it read under 4.5:1.
        color: Theme.dark ? Qt.rgba(0, 0, 0, 0.1) : Theme.primary(0.04)
        border.width: 1
        border.color: (Theme.colorRevision, Theme.primary(0.12))
    }

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 6

        ThemeText {
            objectName: "confirmationTitle"
            text: "Confirm the amounts"
            size: 13
            weight: "semibold"
        }
        ThemeText {
            objectName: "noChanges"
            visible: root.rows.length === 0
            text: "No line's amount changes."
            size: 12
            color: Theme.colors.secondaryText
        }

        Column {
            objectName: "directRows"
            visible: !root.scrolls
            width: parent.width
            spacing: 6
            Repeater {
                model: root.scrolls ? [] : root.rows
                delegate: AmountConfirmationRow {
                    required property var modelData
                    width: column.width
                    label: modelData.label
                    oldText: modelData.old
                    newText: modelData["new"]
                }
            }
        }
        Flickable {
            id: scroller
            objectName: "scrolledRows"
            visible: root.scrolls
            width: parent.width
            height: root.scrolls ? 180 : 0
            clip: true
            contentHeight: scrolledRows.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: ThemedScrollBar {
                policy: T.ScrollBar.AlwaysOn
            }
            Column {
                id: scrolledRows
                width: scroller.width - 12
                spacing: 6
                Repeater {
                    model: root.scrolls ? root.rows : []
                    delegate: AmountConfirmationRow {
                        required property var modelData
                        width: scrolledRows.width
                        label: modelData.label
                        oldText: modelData.old
                        newText: modelData["new"]
                    }
                }
            }
        }

        Rectangle {
            objectName: "totalsDivider"
            width: parent.width
            height: 1
            color: (Theme.colorRevision, Theme.primary(0.12))
        }
        AmountConfirmationRow {
            objectName: "totalsLine"
            width: parent.width
            label: root.totalLabel
            oldText: root.confirmation.oldTotal || ""
            newText: root.confirmation.newTotal || ""
            isTotal: true
        }
        ThemeText {
            objectName: "confirmationNote"
            width: parent.width
            text: root.note
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }
}
