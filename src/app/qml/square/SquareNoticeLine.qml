import QtQuick
import Tarnel

// A sentence the model left under a row or a sheet, in the warning tint, selectable.
TextEdit {
    visible: text !== ""
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    color: Theme.colors.warning
    font: (Theme.revision, Theme.fontOf(11.5, "", ""))
}
