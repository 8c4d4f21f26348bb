import QtQuick
import Tarnel

// Running help text: size 13, 4 points between lines, wrapped across the whole width, and
// selectable so the reader can copy it. A read-only editor rather than a text item: an editor has
// no line height of its own, so its one block carries the extra spacing between lines.
TextEdit {
    id: root
    objectName: "helpProse"

    // The words, shown as written (never read as markup), after an optional bold lead.
    property string words
    property string lead: ""

    function escaped(plain: string): string {
        return plain.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    width: parent ? parent.width : implicitWidth
    readOnly: true
    selectByMouse: true
    activeFocusOnTab: false
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.RichText
    font: (Theme.revision, Theme.fontOf(13, "", ""))
    color: Theme.colors.text
    selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
    selectedTextColor: Theme.colors.text
    text: "<p style=\"margin:0; white-space:pre-wrap; line-height:4px; -qt-line-height-type:line-distance\">"
          + (lead !== "" ? "<b>" + escaped(lead) + "</b>" : "") + escaped(words) + "</p>"

    Accessible.role: Accessible.StaticText
    Accessible.name: lead + words
}
