import QtQuick
import Tarnel

// Text in the theme's font: a size in points before the text size scales it, or one of the named
// text styles. Plain text only, so names and notes from outside are never read as markup.
Text {
    id: root

    property real size: 13
    property string weight: ""
    property string design: ""
    property bool heading: false
    // "largeTitle", "title", "title2", "title3", "headline", "subheadline", "body", "callout",
    // "footnote", "caption" or "caption2"; empty for `size`.
    property string textStyle: ""
    // Takes the palette's own heading colour when it chooses one.
    property bool headingColor: false
    property bool underline: false
    // Points added to the font's own line spacing and the theme's.
    property real extraLineSpacing: 0

    // The styles' table is made only for a text that names one: a window holds hundreds of texts.
    readonly property var style: textStyle === "" ? null : ({
        largeTitle: [26, "", true], title: [22, "", true], title2: [17, "", true], title3: [15, "", true],
        headline: [13, "bold", true], subheadline: [11, "", false], body: [13, "", false],
        callout: [12, "", false], footnote: [10, "", false], caption: [10, "", false], caption2: [10, "", false]
    })[textStyle] || null
    readonly property real points: style ? style[0] : size
    readonly property string givenWeight: weight !== "" ? weight : (style ? style[1] : "")
    readonly property bool isHeading: style ? style[2] : heading

    textFormat: Text.PlainText
    font: {
        const resolved = (Theme.revision, Theme.fontOf(points, isHeading ? Theme.headingWeight(givenWeight || "regular") : givenWeight, design))
        resolved.underline = underline
        return resolved
    }
    color: {
        const chosen = (Theme.colorRevision, Theme.chosen("heading"))
        return headingColor && chosen !== undefined ? chosen : Theme.colors.text
    }
    lineHeightMode: Text.FixedHeight
    lineHeight: metrics.lineSpacing + Theme.lineSpacing + extraLineSpacing

    FontMetrics {
        id: metrics
        font: root.font
    }
}
