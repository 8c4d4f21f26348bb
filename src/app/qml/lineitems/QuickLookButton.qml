import QtQuick
import Tarnel

// The small "info" button of a line that opens the quick look of its item, or closes it when it is
// already open on this line. It stays enabled inside a disabled view.
IconButton {
    id: root

    required property AppModel model
    // The line's key, as the screen names its lines ("quote:" and the line's identifier).
    required property string key

    enabled: true
    symbol: "info.circle"
    help: "Quick Look \u00B7 " + PanelLabels.key("⌘I")
          + " with the pointer over the line. " + PanelLabels.key("⌘") + "-click the SKU, or right-click, to open the item in Items"
    Accessible.name: "Quick Look at this item"
    onClicked: root.model.lineItems.toggleQuickLook(root.key)
}
