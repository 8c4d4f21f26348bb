import QtQuick
import Tarnel

// The tinted card above the quote's lines while some of them are out of stock or short: the
// summary, and the basis and time of the stock it is based on.
Card {
    id: root

    property string summary
    property string detail
    // Any line out of stock: the danger colour, else the warning colour.
    property bool anyOut: false

    readonly property color tintColor: anyOut ? Theme.colors.danger : Theme.colors.warning

    tint: tintColor
    radius: 10
    implicitHeight: content.implicitHeight + 20
    Accessible.role: Accessible.StaticText
    Accessible.name: summary + ". " + detail

    Row {
        id: content
        x: 10
        y: 10
        width: root.width - 20
        spacing: 8
        SymbolIcon {
            name: "exclamationmark.triangle.fill"
            color: root.tintColor
            size: 13
        }
        Column {
            width: parent.width - 21
            spacing: 2
            ThemeText {
                objectName: "bannerSummary"
                width: parent.width
                text: root.summary
                size: 12
                weight: "semibold"
                color: root.tintColor
                wrapMode: Text.Wrap
            }
            ThemeText {
                objectName: "bannerDetail"
                width: parent.width
                text: root.detail
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }
}
