import QtQuick
import QtQuick.Templates as T
import Tarnel

// One catalog item in the result list: its photo, the SKU with the quote's quantity or the
// inactive mark, the name, and the price with the item's type. A click selects it.
T.AbstractButton {
    id: root
    // Clicks leave the keyboard with the search field.
    focusPolicy: Qt.NoFocus

    // The photo library; none on demo data, which shows the placeholder.
    property PhotoLibrary photos: null
    property string sku
    property string name
    property string price
    property string typeLabel
    property bool inactive: false
    property bool composite: false
    property bool selected: false
    // Already a line of the quote: marked, with the quote's quantity.
    property bool marked: false
    property string quantity: ""

    readonly property color accent: Theme.colors.accent

    hoverEnabled: true
    implicitHeight: content.implicitHeight + 2 * (Theme.revision, Theme.spacing(12))
    Accessible.role: Accessible.ListItem

    background: SelectableRow {
        selected: root.selected
        accent: root.accent
        marked: root.marked
    }

    // Our own control: no style replaces this item, so building it at once loses nothing.
    contentItem: Item {  // qmllint disable deferred-property-id
        Row {
            id: content
            x: 12
            y: (Theme.revision, Theme.spacing(12))
            width: parent.width - 24
            spacing: 10

            ItemPhoto {
                y: 1
                objectName: "photo-" + root.sku
                photos: root.photos
                sku: root.sku
                size: 46
                composite: root.composite
                tint: root.accent
                Accessible.ignored: true
            }
            Column {
                width: parent.width - 56
                spacing: 5

                Item {
                    width: parent.width
                    implicitHeight: skuText.implicitHeight
                    ThemeText {
                        id: skuText
                        anchors.left: parent.left
                        anchors.right: trailing.left
                        anchors.rightMargin: 2
                        text: root.sku
                        size: 13
                        weight: "semibold"
                        design: "monospaced"
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Row {
                        id: trailing
                        anchors.right: parent.right
                        anchors.verticalCenter: skuText.verticalCenter
                        spacing: 6
                        ThemeShape {
                            id: badge
                            visible: root.quantity !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            width: badgeText.implicitWidth + 12
                            height: badgeText.implicitHeight + 4
                            shape: "capsule"
                            fill: Theme.alpha(root.accent, 0.12)
                            ThemeText {
                                id: badgeText
                                anchors.centerIn: parent
                                text: "\u00D7" + root.quantity
                                size: 10.5
                                weight: "bold"
                                color: root.accent
                                lineHeightMode: Text.ProportionalHeight
                                lineHeight: 1
                            }
                        }
                        ThemeText {
                            visible: root.inactive
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Inactive"
                            size: 10.5
                            weight: "medium"
                            color: Theme.colors.warning
                        }
                    }
                }
                ThemeText {
                    width: parent.width
                    text: root.name
                    size: 12
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Item {
                    width: parent.width
                    implicitHeight: priceText.implicitHeight
                    ThemeText {
                        id: priceText
                        text: root.price
                        size: 11.5
                        weight: "medium"
                    }
                    ThemeText {
                        anchors.right: parent.right
                        text: root.typeLabel
                        size: 11.5
                        color: Theme.colors.secondaryText
                    }
                }
            }
        }
    }
}
