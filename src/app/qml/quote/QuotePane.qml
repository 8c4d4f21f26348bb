import QtQuick
import Tarnel

// The quote composer: a scrolling column that shows the quote being built, shown by the search
// panel in place of the item detail while the quote is presented. It keeps only view state (which
// sheet or alert is open, focus); every value is read from the models, every change is one of
// their operations.
Item {
    id: root

    required property AppModel model
    required property QuoteModel quote

    signal showSettings()

    property bool confirmCheckedRetry: false
    property bool newCustomerFirstNameFocused: false
    property bool showingShippingCalculator: false

    function pasteList() {}
    function importClipboard() {}

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 24
            y: 24
            width: scroller.width - 48
            spacing: 18

            QuoteSectionCard {
                objectName: "customerSection"
                width: parent.width
                title: "Customer \u00B7 Zoho Books"
                QuoteCustomerSection {
                    width: parent.width
                    model: root.model
                    quote: root.quote
                    firstNameFocused: root.newCustomerFirstNameFocused
                    onConfirmRetry: root.confirmCheckedRetry = true
                }
            }
            QuoteSectionCard {
                objectName: "itemsSection"
                width: parent.width
                title: "Items"
                QuoteLinesSection {
                    width: parent.width
                    model: root.model
                    quote: root.quote
                }
            }
            QuoteSectionCard {
                objectName: "chargesSection"
                width: parent.width
                title: "Discount, tax & shipping"
                QuoteChargesSection {
                    width: parent.width
                    model: root.model
                    quote: root.quote
                    showingShippingCalculator: root.showingShippingCalculator
                    onShowingShippingCalculatorChanged: root.showingShippingCalculator = showingShippingCalculator
                }
            }
            QuoteTotalsSection {
                width: parent.width
                model: root.model
                quote: root.quote
            }
            QuoteActionsSection {
                width: parent.width
                model: root.model
                quote: root.quote
                onPasteList: root.pasteList()
                onImportClipboard: root.importClipboard()
            }
        }
    }
}
