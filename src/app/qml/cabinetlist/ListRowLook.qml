import QtQuick
import Tarnel

// The fonts and line heights of a review row's texts, worked out once for the review: each of the
// theme's texts works out its own font and measures it, and a row holds six of them.
QtObject {
    id: look

    readonly property font code: (Theme.revision, Theme.fontOf(12, "semibold", "monospaced"))
    readonly property font small: (Theme.revision, Theme.fontOf(11, "", ""))
    readonly property font strong: (Theme.revision, Theme.fontOf(12, "semibold", ""))
    readonly property font amount: (Theme.revision, Theme.fontOf(12, "semibold", "rounded"))
    // The line height a theme text of that font takes.
    readonly property real codeLine: look.codeMetrics.lineSpacing + Theme.lineSpacing
    readonly property real smallLine: look.smallMetrics.lineSpacing + Theme.lineSpacing
    readonly property real strongLine: look.strongMetrics.lineSpacing + Theme.lineSpacing
    readonly property real amountLine: look.amountMetrics.lineSpacing + Theme.lineSpacing

    readonly property FontMetrics codeMetrics: FontMetrics { font: look.code }
    readonly property FontMetrics smallMetrics: FontMetrics { font: look.small }
    readonly property FontMetrics strongMetrics: FontMetrics { font: look.strong }
    readonly property FontMetrics amountMetrics: FontMetrics { font: look.amount }
}
