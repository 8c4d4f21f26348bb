import QtQuick
import Tarnel

// Every rule a view may declare to the key layer, each spelt as the layer reads it.
Item {
    id: root

    KeyRules.sheet: true
    KeyRules.leavesKeysToPanel: true
    KeyRules.reachesCustomers: true
    KeyRules.revealedOnFocus: false
    KeyRules.revealedWhole: true
    KeyRules.defaultKeys: KeyRules.CtrlReturn
    KeyRules.onClosePart: root.visible = false
    KeyRules.onDefaultAction: root.visible = false
    KeyRules.onPaletteHeldBack: root.visible = false
}
