import QtQuick
import Tarnel

// The trimmed characters of a field against its limit, in the danger colour above it.
ThemeText {
    id: root

    required property CashReportModel reports
    required property string path
    required property int limit
    readonly property bool over: (reports.revision, reports.overLimit(path, limit))

    objectName: "cashCounter_" + path
    text: (reports.revision, reports.counter(path, limit))
    size: 10.5
    color: over ? Theme.colors.danger : Theme.colors.secondaryText
}
