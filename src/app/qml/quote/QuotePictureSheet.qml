import QtQuick
import QtQuick.Templates as T
import Tarnel

// The drawn quote picture: the paper picker, the pages to look at and drag out, the stale row with
// "Make again", and Done, Share…, Save PDF…, Save… and the copy button. It shows while the picture
// model presents it; however it goes away, the picture model is closed. Its keys: Escape is Done,
// Ctrl+C copies the first page, Ctrl+S saves, Ctrl+Shift+S saves the PDF.
ModalSheet {
    id: root

    required property AppModel model

    open: sheet.model !== null && root.model.pictures.model.isPresented
    sheetWidth: 640
    onDismissed: sheet.close()
    onOpenChanged: {
        if (open)
            sheet.reset()
        else
            sheet.close()
    }

    QuotePictureSheetView {
        id: sheet
        model: root.model
    }

    Keys.onPressed: event => {
        const control = (event.modifiers & Qt.ControlModifier) !== 0
        const shift = (event.modifiers & Qt.ShiftModifier) !== 0
        const others = event.modifiers & ~(Qt.ControlModifier | Qt.ShiftModifier | Qt.KeypadModifier)
        if (!control || others !== 0 || event.isAutoRepeat)
            return
        if (event.key === Qt.Key_C && !shift)
            sheet.copyFirst()
        else if (event.key === Qt.Key_S && !shift)
            sheet.save()
        else if (event.key === Qt.Key_S && shift)
            sheet.savePDF()
        else
            return
        event.accepted = true
    }

    Column {
        id: body
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12
        // All but the pages, with the spacing between them: the pages take what the window leaves,
        // so that the status line keeps the sheet's margin below it in a short window too.
        readonly property real others: titleRow.height + blurb.height + (staleRow.visible ? staleRow.height + spacing : 0)
                                       + actionRow.height + status.height + bottomMargin.height + spacing * 4

        Item {
            id: titleRow
            width: parent.width
            implicitHeight: Math.max(heading.implicitHeight, paperPicker.implicitHeight)
            ThemeText {
                id: heading
                anchors.verticalCenter: parent.verticalCenter
                text: "Quote picture"
                size: 20
                weight: "semibold"
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Spinner {
                    objectName: "pictureSheetSpinner"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: sheet.isRendering
                    size: 14
                }
                Dropdown {
                    id: paperPicker
                    objectName: "paperPicker"
                    anchors.verticalCenter: parent.verticalCenter
                    title: "Paper"
                    showsTitle: false
                    options: sheet.paperOptions
                    selection: sheet.paper
                    enabled: !sheet.isRendering
                    Accessible.name: "Paper size"
                    onChosen: value => {
                        sheet.choosePaper(value)
                        selection = Qt.binding(() => sheet.paper)
                    }
                    HelpTip {
                        visible: paperHover.hovered && !paperPicker.menuOpen
                        text: "The paper each page is sized for. One long page holds the whole quote."
                    }
                    HoverHandler { id: paperHover }
                }
                ThemeText {
                    objectName: "pageCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: sheet.pageCountText
                    size: 12
                    color: Theme.colors.secondaryText
                }
            }
        }

        ThemeText {
            id: blurb
            width: parent.width
            text: "Copy it and paste into Messenger, WhatsApp, or email, or drag a page there. Share opens the pages' folder for other apps. Save PDF makes one file to print or email, each page the paper's size."
            size: 12
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }

        Flickable {
            id: pagesView
            objectName: "picturePages"
            width: parent.width
            height: Math.max(120, Math.min(330, root.room - body.y - body.others - body.spacing))
            contentWidth: width
            contentHeight: pageColumn.implicitHeight + 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }

            Column {
                id: pageColumn
                y: 4
                width: pagesView.width - 14
                spacing: 16
                Repeater {
                    model: sheet.pages
                    delegate: PicturePagePreview {
                        required property var modelData
                        width: pageColumn.width  // qmllint disable unqualified
                        page: modelData
                        handsOut: sheet.canHandOut  // qmllint disable unqualified
                        onCopyRequested: number => sheet.copy(number)  // qmllint disable unqualified
                    }
                }
            }
        }

        Item {
            id: staleRow
            objectName: "staleRow"
            visible: sheet.isStale
            width: parent.width
            implicitHeight: Math.max(staleText.implicitHeight, makeAgain.implicitHeight)
            ThemeText {
                id: staleText
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - makeAgain.width - 8
                text: sheet.staleText
                size: 12
                wrapMode: Text.Wrap
            }
            SecondaryButton {
                id: makeAgain
                objectName: "makeAgain"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Make again"
                enabled: !sheet.isRendering
                onClicked: sheet.makeAgain()
            }
        }

        Item {
            id: actionRow
            width: parent.width
            // Done keeps its place left of the actions while both fit on the line; a larger text
            // gives it the line above them.
            readonly property bool stacked: done.implicitWidth + 16 + actions.implicitWidth > width
            implicitHeight: stacked ? done.implicitHeight + 8 + actions.implicitHeight
                                    : Math.max(done.implicitHeight, actions.implicitHeight)
            SecondaryButton {
                id: done
                objectName: "pictureDone"
                y: actionRow.stacked ? 0 : (actionRow.height - height) / 2
                text: "Done"
                onClicked: sheet.close()
            }
            Row {
                id: actions
                anchors.right: parent.right
                y: actionRow.stacked ? done.height + 8 : (actionRow.height - height) / 2
                spacing: 8
                SecondaryButton {
                    id: share
                    objectName: "pictureShare"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Share\u2026"
                    symbol: "square.and.arrow.up"
                    enabled: sheet.canHandOut
                    onClicked: sheet.share()
                    HelpTip {
                        visible: share.hovered
                        text: "Open the pages' folder to hand them to another app"
                    }
                }
                SecondaryButton {
                    id: savePDF
                    objectName: "pictureSavePDF"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Save PDF\u2026"
                    symbol: "doc.richtext"
                    enabled: sheet.canHandOut
                    onClicked: sheet.savePDF()
                    HelpTip {
                        visible: savePDF.hovered
                        text: sheet.savePDFTip
                    }
                }
                SecondaryButton {
                    id: save
                    objectName: "pictureSave"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Save\u2026"
                    symbol: "square.and.arrow.down"
                    enabled: sheet.canHandOut
                    onClicked: sheet.save()
                    HelpTip {
                        visible: save.hovered
                        text: sheet.saveTip
                    }
                }
                PrimaryButton {
                    objectName: "pictureCopy"
                    anchors.verticalCenter: parent.verticalCenter
                    text: sheet.copyLabel
                    symbol: "doc.on.doc"
                    enabled: sheet.canHandOut
                    onClicked: sheet.copyFirst()
                }
            }
        }

        ThemeText {
            id: status
            objectName: "pictureStatus"
            width: parent.width
            text: sheet.statusLine
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            Component.onCompleted: Tips.keepClear(this)
        }

        Item {
            id: bottomMargin
            width: 1
            height: 12
        }
    }
}
