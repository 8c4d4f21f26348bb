import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as Controls
import Tarnel

// The expected shipment date: a button showing the form's day that opens a month of days, from
// today on. A chosen day goes to the form, which writes it as the day that is sent.
Row {
    id: root

    required property SalesOrderFixForm form

    // [year, month from 1, day] of the form's day.
    readonly property var parts: form.day.split("-").map(part => parseInt(part, 10))

    spacing: 8

    ThemeText {
        anchors.verticalCenter: parent.verticalCenter
        size: 12
        text: "Expected shipment date"
    }
    SecondaryButton {
        id: opener
        objectName: "shipmentDateButton"
        anchors.verticalCenter: parent.verticalCenter
        small: true
        text: root.form.day
        Accessible.name: "Expected shipment date " + root.form.day
        onClicked: {
            shown.year = root.parts[0]
            shown.month = root.parts[1] - 1
            picker.open()
        }
    }

    T.Popup {
        id: picker
        objectName: "shipmentDatePicker"
        y: opener.y + opener.height + 4
        x: opener.x
        padding: 10
        // A bare popup takes no size from what it holds.
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        modal: false
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

        background: ThemeShape {
            radius: (Theme.cornerRevision, Theme.radius(8))
            fill: Theme.colors.elevated
            stroke: (Theme.colorRevision, Theme.primary(0.12))
        }

        contentItem: Column {  // qmllint disable deferred-property-id
            spacing: 6
            Accessible.role: Accessible.Dialog
            Accessible.name: "Expected shipment date"

            QtObject {
                id: shown
                property int year: 2026
                property int month: 0
                function step(by: int) {
                    const moved = new Date(shown.year, shown.month + by, 1)
                    shown.year = moved.getFullYear()
                    shown.month = moved.getMonth()
                }
            }
            Row {
                spacing: 6
                PlainTextButton {
                    objectName: "previousMonth"
                    text: "\u2039"
                    size: 13
                    color: Theme.colors.text
                    Accessible.name: "Previous month"
                    // Months wholly before today have nothing to pick.
                    enabled: (shown.year * 12 + shown.month) > (parseInt(root.form.today.substring(0, 4), 10) * 12
                                                               + parseInt(root.form.today.substring(5, 7), 10) - 1)
                    onClicked: shown.step(-1)
                }
                ThemeText {
                    objectName: "monthTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: grid.width - 2 * 26 - 12
                    horizontalAlignment: Text.AlignHCenter
                    size: 12
                    weight: "semibold"
                    text: Qt.locale("en_US").standaloneMonthName(shown.month) + " " + shown.year
                }
                PlainTextButton {
                    objectName: "nextMonth"
                    text: "\u203A"
                    size: 13
                    color: Theme.colors.text
                    Accessible.name: "Next month"
                    onClicked: shown.step(1)
                }
            }
            Controls.DayOfWeekRow {
                width: grid.width
                delegate: ThemeText {
                    required property string shortName
                    horizontalAlignment: Text.AlignHCenter
                    size: 10.5
                    color: Theme.colors.secondaryText
                    text: shortName
                }
            }
            Controls.MonthGrid {
                id: grid
                objectName: "shipmentMonth"
                width: 7 * 30 + 6 * grid.spacing
                // Six weeks of cells, whatever the month's shape.
                height: 6 * 24 + 5 * grid.spacing
                spacing: 2
                month: shown.month
                year: shown.year
                delegate: T.AbstractButton {
                    id: cell
                    objectName: "shipmentDay"
                    required property int day
                    required property int month
                    required property int year
                    readonly property string text2: cell.year + "-" + String(cell.month + 1).padStart(2, "0") + "-"
                                                    + String(cell.day).padStart(2, "0")
                    readonly property bool inMonth: cell.month === grid.month  // qmllint disable unqualified
                    readonly property bool picked: cell.text2 === root.form.day && root.form.dateChosen  // qmllint disable unqualified
                    visible: cell.inMonth
                    enabled: cell.inMonth && root.form.canPick(cell.text2)  // qmllint disable unqualified
                    implicitWidth: 30
                    implicitHeight: 24
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: cell.text2
                    background: Rectangle {
                        radius: 6
                        color: cell.picked ? Theme.colors.accent : (cell.hovered ? Theme.alpha(Theme.colors.accent, 0.15) : "transparent")
                    }
                    contentItem: ThemeText {
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        size: 11.5
                        color: cell.picked ? Theme.colors.buttonText : Theme.colors.text
                        opacity: cell.enabled ? 1 : 0.45
                        text: cell.day
                    }
                    hoverEnabled: true
                    onClicked: {
                        if (root.form.chooseDay(cell.text2))  // qmllint disable unqualified
                            picker.close()
                    }
                    FocusRing { control: cell }
                }
            }
        }
    }
}
