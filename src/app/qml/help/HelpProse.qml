import QtQuick
import Tarnel

// Running help text: size 13, 4 points between lines, wrapped across the whole width.
ThemeText {
    id: root
    size: 13
    width: parent ? parent.width : implicitWidth
    wrapMode: Text.Wrap
    lineHeight: proseMetrics.lineSpacing + 4

    FontMetrics {
        id: proseMetrics
        font: root.font
    }
}
