import QtQuick
import Tarnel

// A toast's symbol and text, drawn by the kind its poster gave it: the success check for a
// confirmation only; a notice, a failure and a blocker each have their own symbol. Given a
// `maxWidth`, the text wraps within it; past `maxLines` its middle gives way to its last sentence,
// which says what became of the user's work; the whole text is in the tip and for screen readers.
Row {
    id: root

    property string text: ""
    // "confirmation", "notice", "failure" or "blocker".
    property string kind: "notice"
    property real textSize: 11
    // Names the symbol and the text for tests: "toastSymbol" and "toastText" by default.
    property string namePrefix: "toast"
    // The widest the line may be, symbol included; 0 for no limit.
    property real maxWidth: 0
    property int maxLines: 2

    readonly property bool confirms: kind === "confirmation"
    readonly property real textRoom: maxWidth > 0 ? Math.max(0, maxWidth - symbol.width - spacing) : 0
    readonly property bool textCut: label.truncated || label.text !== text

    spacing: 6
    SymbolIcon {
        id: symbol
        objectName: root.namePrefix + "Symbol"
        anchors.verticalCenter: parent.verticalCenter
        name: root.kind === "confirmation" ? "checkmark.circle.fill"
            : root.kind === "failure" ? "exclamationmark.triangle.fill"
            : root.kind === "blocker" ? "exclamationmark.circle.fill"
            : "info.circle.fill"
        size: root.textSize + 2
        color: root.kind === "confirmation" ? Theme.colors.accent
             : root.kind === "failure" ? Theme.colors.danger
             : root.kind === "blocker" ? Theme.colors.warning
             : Theme.colors.secondaryText
    }
    ThemeText {
        id: label
        objectName: root.namePrefix + "Text"
        anchors.verticalCenter: parent.verticalCenter
        width: root.maxWidth > 0 ? Math.min(implicitWidth, root.textRoom) : implicitWidth
        text: root.textRoom > 0 ? ToastText.shortened(root.text, font, root.textRoom, root.maxLines) : root.text
        Accessible.name: root.text
        size: root.textSize
        color: root.confirms ? Theme.colors.accent : Theme.colors.text
        wrapMode: Text.Wrap
        maximumLineCount: root.maxLines
        elide: Text.ElideRight
    }

    Accessible.role: Accessible.StaticText
    Accessible.name: root.text
    HoverHandler { id: hover }
    HelpTip { objectName: root.namePrefix + "Tip"; text: root.text; visible: hover.hovered && root.textCut }
}
