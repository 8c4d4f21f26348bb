import QtQuick
import Tarnel

// One Square sale's card: the amount and tender, the receipt or payment id with the date and the
// tender split, and the claim, review or generic-posting line; the sheet that shows it puts its
// own footer under it.
Card {
    id: root

    required property string amount
    required property string detail
    required property string status
    required property string statusKind
    default property alias footer: footerColumn.data

    radius: 10
    implicitHeight: body.implicitHeight + 24
    Accessible.name: amount + ", " + detail

    Column {
        id: body
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8
        Column {
            width: parent.width
            spacing: 3
            TextEdit {
                width: parent.width
                text: root.amount
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                color: Theme.colors.text
                font: (Theme.revision, Theme.fontOf(13, "medium", ""))
            }
            TextEdit {
                width: parent.width
                text: root.detail
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                color: (Theme.colorRevision, Theme.primary(0.7))
                font: (Theme.revision, Theme.fontOf(11.5, "", ""))
            }
            TextEdit {
                width: parent.width
                visible: root.status !== ""
                text: root.status
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                color: root.statusKind === "claim" ? Theme.colors.text : (Theme.colorRevision, Theme.primary(0.7))
                font: (Theme.revision, Theme.fontOf(11.5, "", ""))
            }
        }
        Column {
            id: footerColumn
            width: parent.width
            spacing: 6
        }
    }
}
