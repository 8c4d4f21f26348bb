import QtQuick
import Tarnel

// The items mode of the panel from its pieces, fed with plain texts by the test.
ThemeWindowBackground {
    id: root

    required property ItemListModel rows
    required property string selectedID
    required property var detail

    width: 940
    height: 590

    Column {
        anchors.fill: parent
        PanelHeader {
            width: parent.width
            query: "B30"
            mode: PanelLabels.mode("items")
            organization: "Brimmoral \u00B7 Demo"
        }
        PaneDivider { vertical: false; width: parent.width }
        ModeRow {
            width: parent.width
            modes: PanelLabels.modes.filter(entry => entry.value === "items")
            current: "items"
        }
        PaneDivider { vertical: false; width: parent.width }
        Banner {
            objectName: "demoBanner"
            width: parent.width
            text: "Demo \u00B7 Fictional products, customers, and documents"
            symbol: "theatermasks"
            tint: Theme.colors.accent
        }
        Row {
            width: parent.width
            height: 590 - y - footer.height - 1
            ThemeGround {
                ground: "list"
                width: 330
                height: parent.height
                ItemResultList {
                    anchors.fill: parent
                    query: "B30"
                    rows: root.rows
                    selectedID: root.selectedID
                    status: "6 shown \u00B7 17 indexed"
                    demo: true
                    hasCatalog: true
                    category: "all"
                    assembly: "all"
                }
            }
            PaneDivider { height: parent.height }
            ThemeGround {
                width: parent.width - 331
                height: parent.height
                ItemDetailPane {
                    anchors.fill: parent
                    detail: root.detail
                    demo: true
                }
            }
        }
        PaneDivider { vertical: false; width: parent.width }
        ActionBar {
            id: footer
            width: parent.width
        }
    }
}
