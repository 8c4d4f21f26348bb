import QtQuick
import Tarnel

// A day typed or stepped as day, month and year in the order the locale writes them; no time. Up
// and Down step the part under the focus. Every change is a new day, told through `chosen`.
Row {
    id: root

    // [year, month, day]
    required property var day
    property string name: ""

    signal chosen(int year, int month, int day)

    spacing: 3
    Accessible.name: name

    // The parts in the locale's order of a short date ("M/d/yy" gives month, day, year).
    readonly property var order: {
        const pattern = Qt.locale().dateFormat(Locale.ShortFormat)
        const at = part => {
            const found = pattern.search(part)
            return found < 0 ? 99 : found
        }
        return ["day", "month", "year"].sort((a, b) => at(a === "day" ? /d/ : a === "month" ? /M/ : /y/)
                                                        - at(b === "day" ? /d/ : b === "month" ? /M/ : /y/))
    }

    function valueOf(part: string): int {
        return part === "year" ? day[0] : part === "month" ? day[1] : day[2]
    }
    function give(part: string, value: int) {
        let year = day[0], month = day[1], date = day[2]
        if (part === "year") year = Math.max(1, value)
        else if (part === "month") month = (value + 11) % 12 + 1
        else date = Math.max(1, Math.min(value, new Date(year, month, 0).getDate()))
        if (part !== "day") date = Math.min(date, new Date(year, month, 0).getDate())
        root.chosen(year, month, date)
    }

    // The delegates read the view's ids, which the linter does not follow into them.
    // qmllint disable unqualified
    Repeater {
        model: root.order
        delegate: ThemedField {
            id: field
            required property string modelData
            required property int index
            objectName: root.objectName + "_" + field.modelData
            width: field.modelData === "year" ? 52 : 34
            horizontalAlignment: TextInput.AlignHCenter
            text: String(root.valueOf(field.modelData))
            validator: IntValidator { bottom: 1; top: 9999 }
            Accessible.name: root.name + " " + field.modelData
            onEditingFinished: {
                const typed = parseInt(text)
                if (!isNaN(typed) && typed !== root.valueOf(field.modelData)) root.give(field.modelData, typed)
                else text = String(root.valueOf(field.modelData))
            }
            Keys.onUpPressed: root.give(field.modelData, root.valueOf(field.modelData) + 1)
            Keys.onDownPressed: root.give(field.modelData, root.valueOf(field.modelData) - 1)
        }
    }
    // qmllint enable unqualified
}
