import QtQuick
import QtQuick.Templates as T
import Tarnel

// The search panel's field: no fill and no focus state, a light frame for the outlined and
// underlined looks, nothing for the filled look.
T.TextField {
    id: root

    readonly property string fields: Theme.look.fields

    font: (Theme.revision, Theme.fontOf(17, "", ""))
    color: Theme.colors.text
    selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
    selectedTextColor: Theme.colors.text
    placeholderTextColor: Theme.colors.faintText
    verticalAlignment: TextInput.AlignVCenter
    leftPadding: fields === "outlined" ? 6 : 0
    rightPadding: leftPadding
    topPadding: fields === "outlined" ? 2 : 0
    bottomPadding: fields === "filled" ? 0 : 2
    implicitWidth: 240
    implicitHeight: contentHeight + topPadding + bottomPadding

    Text {
        objectName: "placeholder"
        x: root.leftPadding
        width: root.width - root.leftPadding - root.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: root.text.length === 0 && root.preeditText.length === 0
        text: root.placeholderText
        font: root.font
        color: root.placeholderTextColor
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }

    background: Item {
        ThemeShape {
            visible: root.fields === "outlined"
            anchors.fill: parent
            radius: (Theme.cornerRevision, Theme.radius(7))
            stroke: Theme.primary((Theme.revision, Theme.stroke(0.3)))
            strokeWidth: 1
            dashed: (Theme.revision, Theme.dashed())
        }
        ThemeShape {
            visible: root.fields === "underline"
            shape: "line"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            stroke: Theme.primary((Theme.revision, Theme.stroke(0.35)))
            dashed: (Theme.revision, Theme.dashed())
        }
    }
}
