import QtQuick
import Tarnel

// Below the sections, never scrolling: whether the draft is saved, its share code, and the way
// out (discard or done) and Save.
Row {
    id: root

    required property ThemeEditorModel editor

    spacing: 10

    ThemeText {
        objectName: "footerStatus"
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - share.width - leave.width - save.width - 3 * root.spacing
        textStyle: "caption"
        color: Theme.colors.secondaryText
        elide: Text.ElideRight
        text: root.editor.status
    }
    SecondaryButton {
        id: share
        objectName: "copyShareCode"
        anchors.verticalCenter: parent.verticalCenter
        text: "Copy Share Code"
        onClicked: root.editor.copyShareCode()
    }
    SecondaryButton {
        id: leave
        objectName: "leaveDraft"
        anchors.verticalCenter: parent.verticalCenter
        text: root.editor.unsaved ? "Discard Changes" : "Done"
        onClicked: root.editor.discard()
    }
    PrimaryButton {
        id: save
        objectName: "saveDraft"
        anchors.verticalCenter: parent.verticalCenter
        text: "Save"
        enabled: root.editor.unsaved
        onClicked: root.editor.save()
    }
}
