pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// The quick look card of a line's item: its photo, kind, name and SKU, selling price, stock for
// sale, stock by location, the stock of its tracked components, how fresh those figures are, and
// buttons that open it in Items or in Zoho. It shows what the application model holds and redraws
// as that changes; it stays usable inside a disabled view.
Column {
    id: root

    required property AppModel model
    // The item as the line knows it (an opaque value from the model), shown when the catalog lost it.
    required property var fallback
    property bool canOpen: true

    readonly property var texts: card.texts
    // The card is exactly 320 wide; this is the width inside its padding.
    readonly property real inner: 320 - 32

    enabled: true
    width: 320
    padding: 16
    spacing: 14

    QuickLookCard {
        id: card
        appModel: root.model
        fallback: root.fallback
    }

    // Heading: the photo beside the kind, name and SKU.
    Row {
        width: root.inner
        spacing: 12
        ItemPhoto {
            photos: root.model.pictures.photos
            sku: root.texts.photoSKU || ""
            size: 64
            composite: root.texts.composite || false
            tint: Theme.colors.accent
        }
        Column {
            width: parent.width - 76
            spacing: 4
            Row {
                spacing: 6
                Text {
                    objectName: "quickLookType"
                    text: root.texts.typeBadge || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.accent
                    font: {
                        const resolved = (Theme.revision, Theme.fontOf(10, "bold", ""))
                        resolved.letterSpacing = 1
                        return resolved
                    }
                }
                ThemeText {
                    objectName: "quickLookInactive"
                    visible: root.texts.inactive || false
                    text: "INACTIVE"
                    size: 10
                    weight: "bold"
                    color: Theme.colors.warning
                }
            }
            ThemeText {
                objectName: "quickLookName"
                width: parent.width
                text: root.texts.name || ""
                size: 14
                weight: "semibold"
                wrapMode: Text.Wrap
            }
            TextEdit {
                objectName: "quickLookSKU"
                width: parent.width
                text: root.texts.sku || ""
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                font: (Theme.revision, Theme.fontOf(12, "", "monospaced"))
                color: Theme.colors.secondaryText
                selectionColor: Theme.colors.accent
                wrapMode: TextEdit.Wrap
            }
        }
    }

    // Figures: price and stock for sale, sharing the width.
    Row {
        width: root.inner
        spacing: 10
        Repeater {
            model: [
                { title: "Selling price", value: root.texts.price || "", caption: "Standard rate", stock: false },
                { title: "Available for sale", value: root.texts.available || "", caption: root.texts.availableCaption || "", stock: true }
            ]
            delegate: Column {
                id: figure
                required property var modelData
                required property int index
                objectName: "quickLookFigure-" + index
                width: (root.inner - 10) / 2
                spacing: 4
                ThemeText {
                    width: parent.width
                    text: figure.modelData.title
                    size: 10.5
                    weight: "medium"
                    color: Theme.colors.secondaryText
                }
                Text {
                    objectName: "figureValue"
                    width: parent.width
                    text: figure.modelData.value
                    textFormat: Text.PlainText
                    font: (Theme.revision, Theme.fontOf(19, "semibold", "rounded"))
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.6
                    maximumLineCount: 1
                    color: figure.modelData.stock ? Theme.colors.accent : Theme.colors.text
                }
                ThemeText {
                    width: parent.width
                    text: figure.modelData.caption
                    size: 10.5
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    ThemeText {
        objectName: "quickLookNote"
        visible: text !== ""
        width: root.inner
        text: root.texts.unknownNote || ""
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    QuickLookRows {
        objectName: "quickLookLocations"
        width: root.inner
        label: "By location"
        rows: root.texts.locations || []
        nameKey: "name"
    }

    QuickLookRows {
        objectName: "quickLookComponents"
        width: root.inner
        label: "Components \u00B7 available"
        rows: root.texts.components || []
        nameKey: "label"
    }

    ThemeText {
        objectName: "quickLookFreshness"
        width: root.inner
        text: root.texts.freshness || ""
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        PrimaryButton {
            id: openInItems
            objectName: "quickLookOpenInItems"
            visible: root.canOpen
            enabled: true
            small: true
            symbol: "arrow.right.circle"
            text: "Open in Items"
            font: (Theme.revision, Theme.fontOf(11, "semibold", ""))
            onClicked: card.openInItems()
            HelpTip {
                text: "Show this item in Items \u00B7 " + PanelLabels.key("⌘") + "-click the line's SKU. "
                      + PanelLabels.key("⌘0") + " returns to the quote"
                visible: openInItems.hovered
            }
        }
        SecondaryButton {
            objectName: "quickLookOpenInZoho"
            visible: root.texts.inZoho || false
            enabled: true
            small: true
            symbol: "arrow.up.right.square"
            text: "Open in Zoho"
            font: (Theme.revision, Theme.fontOf(11, "", ""))
            onClicked: card.openInZoho()
        }
    }
}
