import QtQuick
import QtQuick.Templates as T
import Tarnel

// The pasted rows the matching set aside as not items, folded away until asked for.
Column {
    id: root

    required property CabinetListSheet sheet

    visible: sheet.ignoredLabel !== ""
    spacing: 3
    topPadding: 9
    bottomPadding: 9

    PaneDivider { vertical: false; width: root.width }
    T.AbstractButton {
        id: disclosure
        objectName: "ignoredToggle"
        focusPolicy: Qt.TabFocus
        implicitWidth: contentItem.implicitWidth
        implicitHeight: contentItem.implicitHeight
        Accessible.name: root.sheet.ignoredLabel
        onClicked: root.sheet.showIgnored = !root.sheet.showIgnored
        contentItem: Row {
            spacing: 4
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.sheet.showIgnored ? "chevron.down" : "chevron.right"
                size: 10
                color: Theme.colors.secondaryText
            }
            ThemeText {
                text: root.sheet.ignoredLabel
                size: 11
                weight: "medium"
            }
        }
        FocusRing { control: disclosure }
    }
    Repeater {
        model: root.sheet.showIgnored ? root.sheet.ignoredRows : []
        ThemeText {
            required property string modelData
            width: root.width  // qmllint disable unqualified
            text: modelData
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
