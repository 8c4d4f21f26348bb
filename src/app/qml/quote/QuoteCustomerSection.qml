import QtQuick
import Tarnel

// Placeholder until this section's views land.
Column {
    id: root

    required property AppModel model
    required property QuoteModel quote
    // The pane's focus of the new customer's first-name field.
    property bool firstNameFocused: false

    // The check-and-retry button asks the pane for its confirmation.
    signal confirmRetry()
}
