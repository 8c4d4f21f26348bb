import QtQuick
import Tarnel

// Every component of the themed toolkit on one window, for the gallery test and its reviewers.
ThemeWindowBackground {
    id: gallery
    width: 940
    height: 640

    Item {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        height: 52
        ThemeHeader { anchors.fill: parent }
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: "shippingbox"; size: 22; color: Theme.colors.accent }
            ThemeTitle { anchors.verticalCenter: parent.verticalCenter; text: "Themed toolkit"; size: 20 }
            ThemeText { anchors.verticalCenter: parent.verticalCenter; text: Theme.look.name; color: Theme.colors.secondaryText; textStyle: "callout" }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            KeyHint { keys: "↑↓"; label: "move" }
            KeyHint { keys: "Ctrl+Return"; label: "add to quote" }
            SwapSymbol { anchors.verticalCenter: parent.verticalCenter; systemName: "pin.fill"; color: Theme.colors.accent }
        }
    }
    PaneDivider { vertical: false; anchors.top: header.bottom; width: parent.width }

    ThemeGround {
        id: listPane
        objectName: "listPane"
        ground: "list"
        anchors.top: header.bottom
        anchors.topMargin: 1
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: 360

        Column {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 4

            SectionLabel { label: "Catalog results"; height: 22 }

            Repeater {
                model: [
                    { sku: "W3030", name: "Wall cabinet 30 × 30, Shaker white", price: "$214.00", selected: true, marked: false },
                    { sku: "B24", name: "Base cabinet 24, two drawers", price: "$389.00", selected: false, marked: true },
                    { sku: "SB36", name: "Sink base 36, full overlay", price: "$301.50", selected: false, marked: false },
                    { sku: "TK8", name: "Toe kick 8 ft, matching finish", price: "$24.00", selected: false, marked: false }
                ]
                SelectableRow {
                    objectName: "row" + index
                    width: parent.width
                    height: 52
                    selected: modelData.selected
                    marked: modelData.marked
                    Row {
                        anchors.fill: parent
                        anchors.leftMargin: 14
                        spacing: 10
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: modelData.marked ? "cart.badge.plus" : "shippingbox"
                            color: modelData.selected ? Theme.colors.accent : Theme.colors.secondaryText
                            size: 18
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 210
                            ThemeText { text: modelData.sku; textStyle: "headline" }
                            ThemeText { text: modelData.name; textStyle: "subheadline"; color: Theme.colors.secondaryText; width: parent.width; elide: Text.ElideRight }
                        }
                        ThemeText { anchors.verticalCenter: parent.verticalCenter; text: modelData.price; textStyle: "callout"; weight: "medium" }
                    }
                }
            }

            Item { width: 1; height: 10 }
            SectionLabel { label: "Stock"; height: 22 }
            Card {
                objectName: "tintedCard"
                width: parent.width
                height: 92
                tint: Theme.colors.success
                Column {
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 4
                    Row {
                        spacing: 6
                        SymbolIcon { name: "checkmark.circle.fill"; color: Theme.colors.success; size: 16 }
                        ThemeText { text: "In stock at two locations"; textStyle: "headline" }
                    }
                    ThemeText { text: "Main store 14 · Warehouse 32"; color: Theme.colors.secondaryText }
                    ThemeLink { text: "Open in Zoho Inventory" }
                }
            }
        }
    }

    PaneDivider { id: divider; anchors.top: header.bottom; anchors.bottom: parent.bottom; anchors.left: listPane.right }

    ThemeGround {
        objectName: "detailPane"
        ground: "surface"
        anchors.top: header.bottom
        anchors.topMargin: 1
        anchors.bottom: parent.bottom
        anchors.left: divider.right
        anchors.right: parent.right

        Column {
            anchors.fill: parent
            anchors.margins: 18
            spacing: 14

            Card {
                objectName: "card"
                width: parent.width
                height: 84
                Row {
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 12
                    ThemeShape {
                        width: 40; height: 40; shape: "circle"
                        fill: Theme.alpha(Theme.colors.accent, 0.16)
                        SymbolIcon { anchors.centerIn: parent; name: "person"; color: Theme.colors.accent; size: 20 }
                    }
                    Column {
                        spacing: 3
                        PersonName { text: "Margaret Okafor"; size: 15; weight: "semibold" }
                        ThemeText { text: "Okafor Kitchens · Net 30 · Tax exempt"; color: Theme.colors.secondaryText }
                        ThemeText { text: "Quote QT-00412 · $12,480.00"; textStyle: "footnote"; color: Theme.colors.tertiaryText }
                    }
                }
            }

            SectionLabel { label: "Quote details"; height: 20 }
            Row {
                spacing: 12
                ThemedField { width: 220; placeholderText: "Customer name" }
                Dropdown {
                    title: "Location"
                    options: [{ title: "Main store", value: "main" }, { title: "Warehouse", value: "warehouse" }]
                    selection: "main"
                }
            }
            ThemeSearchField { width: 460; placeholderText: "Search items, customers, quotes" }
            ThemedEditor { width: 460; height: 70; text: "W3030 ×2\nB24 ×1, SB36"; }

            Row {
                spacing: 14
                ThemedCheckbox { text: "Assembled"; checked: true }
                ThemedCheckbox { text: "Include toe kick" }
                ThemedCheckbox { text: "Send copy"; enabled: false }
            }

            Row {
                spacing: 10
                PrimaryButton { objectName: "primaryButton"; text: "Create quote" }
                SecondaryButton { text: "Copy as text" }
                SecondaryButton { text: "Remove line"; destructive: true }
                PrimaryButton { text: "Send"; enabled: false }
                PrimaryButton { text: "Small"; small: true }
            }
        }
    }
}
