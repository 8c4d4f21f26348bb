import QtQuick
import Tarnel

// The quote's picture-only details and the button that draws the quote picture, with why no
// picture can be made yet, the last drawing's failure and the photo library's notice. The picture
// sheet shows over the window while the picture model presents it; however it goes away, the
// picture model is closed.
Item {
    id: root

    required property AppModel model

    implicitHeight: card.implicitHeight

    QuoteSectionCard {
        id: card
        width: parent.width
        title: "Quote picture"

        QuotePictureSectionView {
            id: section
            model: root.model
            // The message names the field: one that has the keys out of sight shows with it.
            onNameWanted: {
                if (nameField.field.activeFocus)
                    FocusReturn.revealOpenedItem(nameField.field)
            }
        }

        ThemeText {
            objectName: "pictureDescription"
            width: parent.width
            text: section.description
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }

        Column {
            objectName: "pictureDetails"
            width: parent.width
            spacing: 8

            PictureDetailField {
                id: nameField
                objectName: "pictureName"
                width: parent.width
                enabled: section.detailsEnabled
                label: "Name"
                text: section.name
                prompt: section.namePrompt
                tip: section.nameTip
                onEdited: text => section.setName(text)
            }
            Row {
                width: parent.width
                spacing: 10
                PictureDetailField {
                    objectName: "picturePhone"
                    width: (parent.width - parent.spacing) / 2
                    enabled: section.detailsEnabled
                    label: "Phone"
                    text: section.phone
                    prompt: section.phonePrompt
                    tip: section.phoneTip
                    onEdited: text => section.setPhone(text)
                }
                PictureDetailField {
                    objectName: "pictureNumber"
                    width: (parent.width - parent.spacing) / 2
                    enabled: section.detailsEnabled
                    label: "Quote #"
                    text: section.number
                    prompt: "Optional"
                    onEdited: text => section.setNumber(text)
                }
            }
            PictureDetailField {
                objectName: "pictureProject"
                width: parent.width
                enabled: section.detailsEnabled
                label: "Project"
                text: section.project
                prompt: "Kitchen, bathroom\u2026 (optional)"
                onEdited: text => section.setProject(text)
            }
            Item {
                width: parent.width
                implicitHeight: fee.implicitHeight
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Assembly fee"
                    size: 11
                }
                ThemedField {
                    id: fee
                    objectName: "pictureFee"
                    anchors.right: parent.right
                    width: 100
                    enabled: section.detailsEnabled
                    font: (Theme.revision, Theme.fontOf(11, "", ""))
                    horizontalAlignment: TextInput.AlignRight
                    placeholderText: "0.00"
                    text: section.fee
                    Accessible.name: "Assembly fee"
                    onTextEdited: section.setFee(text)
                }
            }
            ThemeText {
                objectName: "pictureFeeWarning"
                visible: section.feeRefused
                width: parent.width
                text: "Enter an assembly fee of zero or more."
                size: 11
                color: Theme.colors.warning
                wrapMode: Text.Wrap
            }
            ThemeText {
                width: parent.width
                text: "Assembly is added after tax, like shipping, which the picture shows as Delivery. Books drafts have no assembly fee."
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }

        Row {
            spacing: 9
            SecondaryButton {
                id: create
                objectName: "createPicture"
                text: section.isRendering ? "Creating picture\u2026"
                                          : "Create picture \u00B7 " + PanelLabels.key("⌘⌥P")
                symbol: section.isRendering ? "" : "photo"
                enabled: section.canCreate
                onClicked: section.create()
                HelpTip {
                    visible: create.hovered
                    text: "Draw this quote as a picture to copy, save, or share"
                }
            }
            Spinner {
                objectName: "creatingPicture"
                anchors.verticalCenter: parent.verticalCenter
                visible: section.isRendering
                size: 14
            }
        }

        ThemeText {
            objectName: "pictureBlocker"
            visible: text !== ""
            width: parent.width
            text: section.blocker
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        ThemeText {
            objectName: "pictureError"
            visible: text !== ""
            width: parent.width
            text: section.error
            size: 11
            color: Theme.colors.warning
            wrapMode: Text.Wrap
        }
        ThemeText {
            objectName: "photoNotice"
            visible: text !== ""
            width: parent.width
            text: section.notice
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }

    // Over the whole window while the picture model presents it.
    QuotePictureSheet {
        objectName: "quotePictureSheet"
        model: root.model
    }
}
