import QtQuick
import Tarnel

// The panel's content: the search view over the application model and its items mode, with the
// shell's actions.
SearchView {
    model: appModel
    items: itemPanel
    onDismiss: panelShell.dismiss()
    onToggleFill: panelShell.toggleFill()
}
