import QtQuick
import Tarnel

// Text that can be selected and copied, in the warning colour unless told.
TextEdit {
    property real points: 12
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    font: (Theme.revision, Theme.fontOf(points, "", ""))
    color: Theme.colors.warning
    selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
    selectedTextColor: Theme.colors.text
}
