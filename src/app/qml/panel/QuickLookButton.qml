import QtQuick
import Tarnel

// The small "info" button beside a line or row that opens the quick look of its item, or closes
// it when it is already open on this line. It stays enabled inside a disabled container.
IconButton {
    id: root

    // The key of this line, and the key of the line whose quick look is open ("" for none).
    property string key
    property string openKey

    signal setOpenKey(string key)

    enabled: true
    symbol: "info.circle"
    help: "Quick Look \u00B7 " + PanelLabels.key("⌘I")
          + " with the pointer over the line. " + PanelLabels.key("⌘") + "-click the SKU, or right-click, to open the item in Items"
    Accessible.name: "Quick Look at this item"
    onClicked: root.setOpenKey(root.openKey === root.key ? "" : root.key)
}
