import QtQuick
import Tarnel

// The Customize tab while no theme is being customized: what customizing does, and its button.
Item {
    id: root

    required property ThemeEditorModel editor

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 440)
        spacing: 14

        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "slider.horizontal.3"
            size: 34
            color: Theme.colors.accent
        }
        ThemeText {
            objectName: "emptyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.editor.emptyTitle
            size: 17
            weight: "semibold"
        }
        ThemeText {
            objectName: "emptyExplanation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textStyle: "callout"
            color: Theme.colors.secondaryText
            text: root.editor.emptyExplanation
        }
        PrimaryButton {
            objectName: "customizeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.editor.customizeTitle
            enabled: root.editor.customizeEnabled
            onClicked: root.editor.customize()
        }
        ThemeText {
            objectName: "limitNote"
            visible: text !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textStyle: "caption"
            color: Theme.colors.secondaryText
            text: root.editor.limitNote
        }
    }
}
