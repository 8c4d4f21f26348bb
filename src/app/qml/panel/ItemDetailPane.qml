import QtQuick
import QtQuick.Templates as T
import Tarnel

// The right side of the items mode: everything about the selected item (photo, badges, name and
// SKU, price and saleable stock, stock basis and notes, components, description, stock by
// location, actions, the last read's error and how fresh the figures are), or the empty state.
Item {
    id: root

    // The texts of the selected item as `ItemTexts::detail` gives them; null for no selection.
    property var detail: null
    property PhotoLibrary photos: null
    property bool demo: false
    property bool refreshing: false
    property string detailError: ""
    property string basis: "physical"
    // The catalog item editor exists to be opened.
    property bool offersEdit: false

    signal openInZoho()
    signal copySKU()
    signal copyDescription()
    signal addToQuote()
    signal copyAll()
    signal edit()
    signal refresh()
    signal chooseBasis(string value)

    readonly property var item: detail || ({})

    Column {
        objectName: "detailEmptyState"
        anchors.centerIn: parent
        visible: !root.detail
        spacing: 12
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "shippingbox"
            size: 36
            color: Theme.colors.secondaryText
        }
        ThemeText {
            text: "Select an item to see its details"
            textStyle: "callout"
            color: Theme.colors.secondaryText
        }
    }

    Flickable {
        id: scroller
        objectName: "detailScroll"
        anchors.fill: parent
        visible: !!root.detail
        clip: true
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: ThemedScrollBar {}

        Column {
            id: body
            x: 25
            width: scroller.width - 50
            topPadding: 25
            bottomPadding: 25
            spacing: 20

            // Header: photo, badges, name and SKU, open in Zoho.
            Item {
                width: parent.width
                implicitHeight: Math.max(photo.height, titleBlock.implicitHeight)
                ItemPhoto {
                    id: photo
                    photos: root.photos
                    sku: root.item.sku || ""
                    size: 132
                    composite: root.item.composite === true
                    tint: Theme.colors.accent
                }
                Column {
                    id: titleBlock
                    anchors.left: photo.right
                    anchors.leftMargin: 16
                    anchors.right: openButton.left
                    anchors.rightMargin: 5
                    spacing: 8
                    Row {
                        spacing: 10
                        Repeater {
                            model: [[root.item.typeBadge || "", Theme.colors.accent, true],
                                    [root.item.categoryBadge || "", Theme.colors.secondaryText, true],
                                    ["INACTIVE", Theme.colors.warning, root.item.inactive === true]]
                            delegate: Text {
                                required property var modelData
                                visible: modelData[2]
                                text: modelData[0]
                                textFormat: Text.PlainText
                                color: modelData[1]
                                font: {
                                    const resolved = (Theme.revision, Theme.fontOf(10.5, "bold", ""))
                                    resolved.letterSpacing = 1
                                    return resolved
                                }
                            }
                        }
                    }
                    // The name wraps and is never cut, so it is drawn as text in the title's colour.
                    Text {
                        objectName: "detailName"
                        readonly property var chosenHeading: (Theme.colorRevision, Theme.chosen("heading"))
                        width: parent.width
                        text: root.item.name || ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: (Theme.revision, Theme.fontOf(23, Theme.headingWeight("semibold"), ""))
                        color: Theme.look.titles === "accent" || Theme.look.titles === "gradient"
                               ? Theme.colors.accent : (chosenHeading !== undefined ? chosenHeading : Theme.colors.text)
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Row {
                        spacing: 8
                        TextEdit {
                            objectName: "detailSKU"
                            anchors.verticalCenter: parent.verticalCenter
                            readOnly: true
                            selectByMouse: true
                            text: root.item.sku || ""
                            font: (Theme.revision, Theme.fontOf(12.5, "", "monospaced"))
                            color: Theme.colors.secondaryText
                            selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
                        }
                        IconButton {
                            anchors.verticalCenter: parent.verticalCenter
                            symbol: "doc.on.doc"
                            symbolSize: 12
                            hitSize: 22
                            enabled: (root.item.sku || "") !== ""
                            help: "Copy SKU \u00B7 " + PanelLabels.key("⌘⇧C")
                            Accessible.name: "Copy SKU"
                            onClicked: root.copySKU()
                        }
                    }
                }
                IconButton {
                    id: openButton
                    anchors.right: parent.right
                    symbol: "arrow.up.right.square"
                    enabled: !root.demo
                    help: "Open in Zoho \u00B7 " + PanelLabels.key("⌘↩")
                    Accessible.name: "Open in Zoho"
                    onClicked: root.openInZoho()
                }
            }

            // The two metric cards share the row.
            Row {
                width: parent.width
                spacing: 12
                MetricCard {
                    objectName: "priceCard"
                    width: (parent.width - 12) / 2
                    title: "Selling price"
                    value: root.item.price || ""
                    caption: root.item.priceCaption || ""
                }
                MetricCard {
                    objectName: "availabilityCard"
                    width: (parent.width - 12) / 2
                    title: root.item.availableTitle || ""
                    value: root.item.available || ""
                    caption: root.item.availableCaption || ""
                    help: root.item.availableTip || ""
                    stock: true
                }
            }

            StockControls {
                width: parent.width
                basis: root.basis
                unknownNote: root.item.unknownNote || ""
                composite: root.item.composite === true
                onChooseBasis: value => root.chooseBasis(value)
            }

            ComponentInventory {
                visible: root.item.composite === true
                width: parent.width
                section: root.item.components || ({})
                basis: root.item.basis || ""
                refreshing: root.refreshing
            }

            PaneDivider { vertical: false; width: parent.width }

            Column {
                width: parent.width
                spacing: 10
                Item {
                    width: parent.width
                    implicitHeight: Math.max(descriptionLabel.implicitHeight, copyDescriptionButton.implicitHeight)
                    SectionLabel {
                        id: descriptionLabel
                        anchors.verticalCenter: parent.verticalCenter
                        label: "Invoice description"
                    }
                    T.AbstractButton {
                        id: copyDescriptionButton
                        // Clicks leave the keyboard with the search field.
                        focusPolicy: Qt.NoFocus
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        enabled: (root.item.description || "") !== ""
                        hoverEnabled: true
                        opacity: enabled ? 1 : 0.4
                        implicitWidth: implicitContentWidth
                        implicitHeight: implicitContentHeight
                        contentItem: Row {
                            spacing: 4
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: "doc.on.doc"; size: 11; color: Theme.colors.secondaryText }
                            ThemeText { anchors.verticalCenter: parent.verticalCenter; text: "Copy"; size: 11; color: Theme.colors.secondaryText }
                        }
                        Accessible.name: "Copy"
                        onClicked: root.copyDescription()
                    }
                }
                TextEdit {
                    objectName: "detailDescription"
                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    text: (root.item.description || "") !== "" ? root.item.description
                                                               : "No sales description was returned for this item."
                    font: (Theme.revision, Theme.fontOf(13, "", ""))
                    color: Theme.colors.text
                    selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
                }
            }

            LocationTable {
                visible: (root.item.locations || []).length > 0
                width: parent.width
                locations: root.item.locations || []
                basis: root.item.basis || ""
            }

            Item {
                width: parent.width
                implicitHeight: actions.implicitHeight
                Row {
                    id: actions
                    spacing: 8
                    PrimaryButton {
                        id: addButton
                        objectName: "addToQuoteButton"
                        text: "Add to quote"
                        onClicked: root.addToQuote()
                        HelpTip { text: "Add or increment \u00B7 " + PanelLabels.key("⌥↩"); visible: addButton.hovered }
                    }
                    SecondaryButton {
                        text: "Copy item details"
                        onClicked: root.copyAll()
                    }
                    SecondaryButton {
                        id: editButton
                        visible: root.offersEdit
                        text: "Edit\u2026"
                        onClicked: root.edit()
                        HelpTip {
                            text: (root.demo ? "Edit this demo item on this computer \u00B7 "
                                             : "Edit in Zoho Inventory through the Planwright \u00B7 ") + PanelLabels.key("⌘E")
                            visible: editButton.hovered
                        }
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: actions.verticalCenter
                    spacing: 6
                    Spinner {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.refreshing
                        size: 12
                    }
                    T.AbstractButton {
                        id: refreshButton
                        // Clicks leave the keyboard with the search field.
                        focusPolicy: Qt.NoFocus
                        anchors.verticalCenter: parent.verticalCenter
                        enabled: !root.refreshing && !root.demo
                        hoverEnabled: true
                        opacity: enabled ? 1 : 0.4
                        implicitWidth: implicitContentWidth
                        implicitHeight: implicitContentHeight
                        contentItem: Row {
                            spacing: 4
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.clockwise"; size: 11; color: Theme.colors.secondaryText }
                            ThemeText { anchors.verticalCenter: parent.verticalCenter; text: "Refresh"; size: 11; color: Theme.colors.secondaryText }
                        }
                        Accessible.name: "Refresh"
                        onClicked: root.refresh()
                        HelpTip { text: "Refresh this item \u00B7 " + PanelLabels.key("⌘R"); visible: refreshButton.hovered }
                    }
                }
            }

            ThemeText {
                objectName: "detailError"
                visible: root.detailError !== ""
                width: parent.width
                wrapMode: Text.Wrap
                text: root.detailError
                size: 11
                color: Theme.colors.warning
            }
            ThemeText {
                objectName: "freshness"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.item.freshness || ""
                size: 11
                color: Theme.colors.secondaryText
            }
        }
    }
}
