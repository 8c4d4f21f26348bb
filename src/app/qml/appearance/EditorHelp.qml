import QtQuick
import QtQuick.Layouts
import Tarnel

// A section's help text, across both columns of its grid.
ThemeText {
    Layout.columnSpan: 2
    Layout.fillWidth: true
    textStyle: "caption"
    color: Theme.colors.secondaryText
    wrapMode: Text.Wrap
}
