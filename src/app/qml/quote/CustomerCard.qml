import QtQuick
import Tarnel

// The quote's customer: its symbol, name, company and how it matches the Books organization, with
// the button that takes it off the quote.
Item {
    id: root

    required property QuoteModel quote
    required property QuoteCustomerView view

    implicitHeight: Math.max(symbol.height, lines.implicitHeight)

    SymbolIcon {
        id: symbol
        name: "person.crop.circle"
        size: 22
        color: Theme.colors.accent
    }

    Column {
        id: lines
        anchors.left: symbol.right
        anchors.leftMargin: 10
        anchors.right: clear.left
        anchors.rightMargin: 10
        spacing: 4

        PersonName {
            objectName: "customerName"
            width: parent.width
            text: root.view.customerName
            size: 12
            weight: "semibold"
        }
        ThemeText {
            objectName: "customerCompany"
            width: parent.width
            visible: text !== ""
            text: root.view.customerCompany
            size: 11
            color: Theme.colors.secondaryText
            elide: Text.ElideRight
        }
        ThemeText {
            objectName: "customerMatch"
            width: parent.width
            text: root.view.matchLine
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }

    // Left enabled while the quote is created: the model ignores it then.
    QuotePlainButton {
        id: clear
        objectName: "clearCustomer"
        anchors.right: parent.right
        text: "Clear"
        enabled: !root.view.isLoadingQuote
        onClicked: root.quote.clearCustomer()
    }
}
