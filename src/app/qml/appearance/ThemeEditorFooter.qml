import QtQuick
import Tarnel

// Below the sections, never scrolling: whether the draft is saved, its share code, and the way
// out (discard or done) and Save. The status keeps the line beside the buttons while it fits whole;
// a larger text gives it the line above them, where it wraps.
Item {
    id: root

    required property ThemeEditorModel editor

    readonly property real spacing: 10
    readonly property bool stacked: status.implicitWidth + spacing + buttons.implicitWidth > width

    implicitHeight: stacked ? status.implicitHeight + 8 + buttons.implicitHeight
                            : Math.max(status.implicitHeight, buttons.implicitHeight)

    ThemeText {
        id: status
        objectName: "footerStatus"
        y: root.stacked ? 0 : (root.height - height) / 2
        width: root.stacked ? root.width : root.width - buttons.implicitWidth - root.spacing
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: root.editor.status
    }
    Row {
        id: buttons
        anchors.right: parent.right
        y: root.stacked ? status.height + 8 : (root.height - height) / 2
        spacing: root.spacing
        SecondaryButton {
            objectName: "copyShareCode"
            anchors.verticalCenter: parent.verticalCenter
            text: "Copy Share Code"
            onClicked: root.editor.copyShareCode()
        }
        SecondaryButton {
            objectName: "leaveDraft"
            anchors.verticalCenter: parent.verticalCenter
            text: root.editor.unsaved ? "Discard Changes" : "Done"
            onClicked: root.editor.discard()
        }
        PrimaryButton {
            objectName: "saveDraft"
            anchors.verticalCenter: parent.verticalCenter
            text: "Save"
            enabled: root.editor.unsaved
            onClicked: root.editor.save()
        }
    }
}
