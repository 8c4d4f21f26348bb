pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// A time of day in the field look: hour and minute (and the day half where the locale's short time
// form has one), each a segment of its own. Tab reaches the field; Left and Right pick a segment,
// Up and Down step it and digits type it. `minutes` is the minute of the day shown; a change is
// offered through `edited` and shows once the owner writes `minutes` back.
Item {
    id: root

    property string title
    property int minutes: 0
    // Which segment the keys change: 0 the hour, 1 the minute, 2 the day half.
    property int segment: 0

    signal edited(int minutes)

    readonly property string shortForm: Qt.locale().timeFormat(Locale.ShortFormat)
    readonly property bool twelveHours: /a|A/.test(shortForm)
    readonly property bool paddedHour: /HH|hh/.test(shortForm)
    readonly property int hour: Math.floor(minutes / 60) % 24
    readonly property int minute: minutes % 60
    readonly property string hourText: {
        const shown = twelveHours ? ((hour + 11) % 12) + 1 : hour
        return paddedHour && shown < 10 ? "0" + shown : String(shown)
    }
    readonly property string minuteText: (minute < 10 ? "0" : "") + minute
    readonly property string halfText: hour < 12 ? Qt.locale().amText : Qt.locale().pmText
    readonly property string shownText: hourText + ":" + minuteText + (twelveHours ? " " + halfText : "")
    // Digits typed into the current segment so far.
    property string typed: ""

    function offer(hourOfDay, minuteOfHour) {
        const next = (((hourOfDay % 24) + 24) % 24) * 60 + (((minuteOfHour % 60) + 60) % 60)
        if (next !== minutes) edited(next)
    }
    function step(by) {
        typed = ""
        if (segment === 0) offer(hour + by, minute)
        else if (segment === 1) offer(hour, minute + by)
        else offer(hour + 12, minute)
    }
    function type(digit) {
        if (segment === 2) return
        const candidate = typed + digit
        const value = parseInt(candidate, 10)
        if (segment === 0) {
            const limit = twelveHours ? 12 : 23
            if (value > limit) { typed = ""; return }
            const hours = twelveHours ? (value % 12) + (hour >= 12 ? 12 : 0) : value
            if (!(twelveHours && value === 0)) offer(hours, minute)
        } else {
            if (value > 59) { typed = ""; return }
            offer(hour, value)
        }
        typed = candidate.length >= 2 ? "" : candidate
        if (typed === "" && segment === 0) segment = 1
    }
    function typeHalf(letter) {
        if (segment !== 2) return
        const am = Qt.locale().amText.toLowerCase(), pm = Qt.locale().pmText.toLowerCase()
        if (am.startsWith(letter) && hour >= 12) offer(hour - 12, minute)
        else if (pm.startsWith(letter) && hour < 12) offer(hour + 12, minute)
    }

    activeFocusOnTab: true
    implicitWidth: segmentsRow.implicitWidth + 16
    implicitHeight: 24
    opacity: enabled ? 1 : 0.45
    onActiveFocusChanged: typed = ""

    Accessible.role: Accessible.SpinBox
    Accessible.name: title
    Accessible.description: shownText

    Keys.onPressed: event => {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return
        const last = twelveHours ? 2 : 1
        if (event.key === Qt.Key_Left) { segment = Math.max(0, segment - 1); typed = "" }
        else if (event.key === Qt.Key_Right) { segment = Math.min(last, segment + 1); typed = "" }
        else if (event.key === Qt.Key_Up) step(1)
        else if (event.key === Qt.Key_Down) step(-1)
        else if (event.text.length === 1 && event.text >= "0" && event.text <= "9") type(event.text)
        else if (event.text.length === 1 && /[a-zA-Z]/.test(event.text)) typeHalf(event.text.toLowerCase())
        else return
        event.accepted = true
    }

    FieldChrome {
        anchors.fill: parent
        hovering: hover.hovered && root.enabled
        focused: root.activeFocus
    }
    HoverHandler { id: hover }

    Row {
        id: segmentsRow
        anchors.centerIn: parent
        Repeater {
            model: root.twelveHours ? [root.hourText, ":", root.minuteText, " ", root.halfText]
                                    : [root.hourText, ":", root.minuteText]
            delegate: Item {
                id: part
                required property int index
                required property string modelData
                // Separators sit at the odd places.
                readonly property bool isSegment: index % 2 === 0
                readonly property int segmentIndex: index / 2
                readonly property bool current: isSegment && root.activeFocus && root.segment === segmentIndex
                width: label.implicitWidth + (isSegment ? 4 : 0)
                height: label.implicitHeight + 2
                ThemeShape {
                    anchors.fill: parent
                    visible: part.current
                    radius: 3
                    fill: Theme.colors.button
                }
                ThemeText {
                    id: label
                    anchors.centerIn: parent
                    text: part.modelData
                    design: "monospaced"
                    color: part.current ? Theme.colors.buttonText : Theme.colors.text
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1
                }
                TapHandler {
                    enabled: part.isSegment
                    onTapped: {
                        root.segment = part.segmentIndex
                        root.typed = ""
                        root.forceActiveFocus(Qt.MouseFocusReason)
                    }
                }
            }
        }
    }
}
