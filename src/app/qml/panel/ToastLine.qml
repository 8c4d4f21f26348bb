import QtQuick
import Tarnel

// A toast's symbol and text, drawn by the kind its poster gave it: the success check for a
// confirmation only; a notice, a failure and a blocker each have their own symbol.
Row {
    id: root

    property string text: ""
    // "confirmation", "notice", "failure" or "blocker".
    property string kind: "notice"
    property real textSize: 11
    // Names the symbol and the text for tests: "toastSymbol" and "toastText" by default.
    property string namePrefix: "toast"

    readonly property bool confirms: kind === "confirmation"

    spacing: 6
    SymbolIcon {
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
        objectName: root.namePrefix + "Text"
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        size: root.textSize
        color: root.confirms ? Theme.colors.accent : Theme.colors.text
    }
}
