import QtQuick
import Tarnel

// A line of the theme's text that can be selected and copied: a record to look up elsewhere.
TextEdit {
    property real size: 11

    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    font: (Theme.revision, Theme.fontOf(size, "", ""))
    color: Theme.colors.secondaryText
    selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
    selectedTextColor: Theme.colors.text
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
