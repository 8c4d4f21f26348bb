import QtQuick
import Tarnel

// The hint in an empty result list that the typed text reads as the number of a document of
// other modes: one button per mode, which searches the trimmed number there.
Column {
    id: root

    // The modes, as `PanelLabels.modes` lists them, in which the text reads as a document number.
    property var modes: []
    property string text

    signal search(string mode)

    readonly property string trimmed: text.trim()

    spacing: 6
    visible: modes.length > 0

    Repeater {
        model: root.modes
        delegate: PrimaryButton {
            required property var modelData
            small: true
            symbol: modelData.symbol || "magnifyingglass"
            text: "Search " + modelData.title + " for " + root.trimmed + " \u00B7 " + modelData.shortcut
            Accessible.name: "Search " + modelData.title + " for " + root.trimmed
            // The delegate reads its view's root by id, as QML allows; this qmllint flags any such read.
            onClicked: root.search(modelData.value)  // qmllint disable unqualified
        }
    }
}
