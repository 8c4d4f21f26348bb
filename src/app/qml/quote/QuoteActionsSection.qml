import QtQuick
import Tarnel

// Placeholder until this section's views land.
Column {
    id: root

    required property AppModel model
    required property QuoteModel quote
    signal pasteList()
    signal importClipboard()
}
