import QtQuick
import Tarnel

// One row of the amount confirmation: what changes, its old amount, an arrow and its new amount.
// The totals line has the same columns in a heavier weight, and its label is never cut.
Row {
    id: root

    property string label
    property string oldText
    property string newText
    property bool isTotal: false

    spacing: 8

    ThemeText {
        objectName: "changeLabel"
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 100 - 100 - arrow.width - 3 * 8
        text: root.label
        size: 12
        weight: root.isTotal ? "semibold" : ""
        elide: root.isTotal ? Text.ElideNone : Text.ElideRight
        wrapMode: root.isTotal ? Text.Wrap : Text.NoWrap
        maximumLineCount: root.isTotal ? 100 : 1
    }
    ThemeText {
        objectName: "oldAmount"
        anchors.verticalCenter: parent.verticalCenter
        width: 100
        horizontalAlignment: Text.AlignRight
        text: root.oldText
        size: 12
        color: Theme.colors.secondaryText
        elide: Text.ElideLeft
    }
    SymbolIcon {
        id: arrow
        anchors.verticalCenter: parent.verticalCenter
        name: "arrow.right"
        size: 10
        color: Theme.colors.secondaryText
    }
    ThemeText {
        objectName: "newAmount"
        anchors.verticalCenter: parent.verticalCenter
        width: 100
        horizontalAlignment: Text.AlignRight
        text: root.newText
        size: 12
        weight: root.isTotal ? "semibold" : "medium"
        elide: Text.ElideLeft
    }
}
