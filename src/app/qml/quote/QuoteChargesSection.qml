import QtQuick
import Tarnel

// The "Discount, tax & shipping" section: price list and discount, tax treatment, shipping charge
// and its calculator, and the Books location. Controls are disabled one by one while the quote
// cannot be edited.
Column {
    id: root

    required property AppModel model
    required property QuoteModel quote
    // Whether the shipping calculator's popover is shown; the pane keeps it.
    property bool showingShippingCalculator: false

    spacing: 14

    QuoteChargesView {
        id: charges
        model: root.model
        quote: root.quote
    }

    PricingControls {
        width: parent.width
        view: charges
    }
    TaxControls {
        width: parent.width
        view: charges
    }
    ShippingControls {
        width: parent.width
        view: charges
        showingCalculator: root.showingShippingCalculator
        onCalculatorRequested: root.showingShippingCalculator = true
        onCalculatorDismissed: root.showingShippingCalculator = false
    }
    LocationControl {
        width: parent.width
        view: charges
    }
}
