import QtQuick
import Tarnel

// The "Paste a cabinet list" sheet over the quote: the text stage, or the review once matched.
// Escape and Cancel close it, but never while the lines are being added.
ModalSheet {
    id: root

    required property CabinetListSheet sheet

    sheetWidth: 720
    sheetHeight: body.implicitHeight + 48
    onDismissed: sheet.cancel()
    // Work still running for a closed sheet must not reach it.
    onOpenChanged: if (!open && sheet) sheet.close()
    Component.onDestruction: if (sheet) sheet.close()

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Item {
            id: body
            x: 24
            y: 24
            width: parent.width - 48
            implicitHeight: root.sheet.hasReview ? review.implicitHeight : input.implicitHeight
            ListTextInput {
                id: input
                width: parent.width
                room: root.room - 48
                visible: !root.sheet.hasReview
                sheet: root.sheet
            }
            ListReview {
                id: review
                width: parent.width
                room: root.room - 48
                visible: root.sheet.hasReview
                sheet: root.sheet
            }
        }
    }

    defaultKeys: KeyRules.CtrlReturn
    onDefaultAction: if (root.sheet.hasReview && root.sheet.canAdd) root.sheet.add()
}
