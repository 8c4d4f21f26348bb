import QtQuick
import Tarnel

// Placeholder until this section's views land.
Column {
    id: root

    required property AppModel model
    required property QuoteModel quote
    // Whether the shipping calculator's popover is shown; the pane keeps it.
    property bool showingShippingCalculator: false
}
