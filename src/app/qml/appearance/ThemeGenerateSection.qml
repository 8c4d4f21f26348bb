import QtQuick
import QtQuick.Layouts
import Tarnel

// "Generate from one color": both looks laid out around one accent, or around a picture's main
// colour, with the background tint.
Column {
    id: root

    required property ThemeEditorModel editor

    width: parent ? parent.width : implicitWidth
    spacing: 10

    ThemeText {
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: "Pick one color: Tarnel lays out both looks around it, with every text color readable on every background."
    }
    RowLayout {
        width: parent.width
        spacing: 16

        ColorWell {
            objectName: "seedWell"
            title: "Color"
            value: root.editor.seed
            onClicked: root.editor.pickSeed()
        }
        Row {
            spacing: 8
            ThemeText { anchors.verticalCenter: parent.verticalCenter; text: "Background tint" }
            ThemedSlider {
                objectName: "tintSlider"
                anchors.verticalCenter: parent.verticalCenter
                width: 140
                from: 0
                to: 1
                value: root.editor.tint
                title: "Background tint"
                spokenValue: root.editor.tintSpoken
                onMoved: root.editor.tint = value
            }
            ThemeText {
                objectName: "tintValue"
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                text: root.editor.tintText
                color: Theme.colors.secondaryText
            }
        }
        Item { Layout.fillWidth: true }
        SecondaryButton {
            id: fromPicture
            objectName: "fromPicture"
            text: "From a picture…"
            enabled: !root.editor.readingPicture
            onClicked: root.editor.generateFromPicture()
            HoverHandler { id: pictureHover }
            HelpTip { visible: pictureHover.hovered; text: "Lays out both looks around a picture's main color" }
        }
        PrimaryButton {
            id: makeBoth
            objectName: "makeBothLooks"
            text: "Make both looks"
            onClicked: root.editor.makeBothLooks()
        }
    }
}
