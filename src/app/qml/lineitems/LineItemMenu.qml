pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarnel

// The context menu of a line that names a catalog item: "Quick Look", "Open in Items", "Copy SKU"
// and "Open in Zoho". Each entry is enabled on its own, so the menu works inside a disabled view.
T.Popup {
    id: menu
    objectName: "lineItemMenu"

    required property AppModel model
    required property string key
    required property var item
    property bool canOpen: true

    readonly property bool skuKnown: menu.model.lineItems.lineItemSKU(menu.item) !== ""
    readonly property var entries: {
        const all = [{ name: "quickLook", title: "Quick Look", enabled: true }]
        if (canOpen) all.push({ name: "openInItems", title: "Open in Items", enabled: true })
        all.push({ name: "separator", title: "", enabled: false })
        all.push({ name: "copySKU", title: "Copy SKU", enabled: skuKnown })
        if (!model.isDemo) all.push({ name: "openInZoho", title: "Open in Zoho", enabled: true })
        return all
    }

    function choose(name: string) {
        close()
        if (name === "quickLook") model.lineItems.showQuickLook(key)
        else if (name === "openInItems") model.lineItems.openLineItem(item)
        else if (name === "copySKU") model.lineItems.copyLineItemSKU(item)
        else if (name === "openInZoho") model.lineItems.openLineItemInZoho(item)
    }

    // Opens with its corner at a point of the line.
    function popupAt(x: real, y: real) {
        menu.x = x
        menu.y = y
        open()
    }

    enabled: true
    padding: 5
    margins: 8
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    implicitWidth: Math.max(contentItem.implicitWidth + 10, 180)
    implicitHeight: contentItem.implicitHeight + 10

    // Our own control: no style replaces this item, so building it at once loses nothing.
    contentItem: Column {  // qmllint disable deferred-property-id
        Repeater {
            model: menu.entries
            delegate: Item {
                id: slot
                required property var modelData
                width: Math.max(implicitWidth, menu.availableWidth)
                implicitWidth: slot.modelData.name === "separator" ? 0 : entry.implicitWidth
                implicitHeight: slot.modelData.name === "separator" ? 9 : 26
                Rectangle {
                    visible: slot.modelData.name === "separator"
                    anchors.verticalCenter: parent.verticalCenter
                    x: 6
                    width: parent.width - 12
                    height: 1
                    color: Theme.primary(Theme.dark ? 0.18 : 0.14)
                }
                T.ItemDelegate {
                    id: entry
                    objectName: "lineItemMenu-" + slot.modelData.name
                    visible: slot.modelData.name !== "separator"
                    anchors.fill: parent
                    implicitWidth: contentItem.implicitWidth + 16
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    enabled: slot.modelData.enabled
                    highlighted: hovered && enabled
                    onClicked: menu.choose(slot.modelData.name)
                    contentItem: ThemeText {
                        leftPadding: 8
                        rightPadding: 8
                        text: slot.modelData.title
                        verticalAlignment: Text.AlignVCenter
                        color: entry.highlighted ? Theme.colors.buttonText
                                                 : (entry.enabled ? Theme.colors.text : Theme.colors.secondaryText)
                        lineHeightMode: Text.ProportionalHeight
                        lineHeight: 1
                    }
                    background: ThemeShape {
                        radius: (Theme.cornerRevision, Theme.radius(5))
                        fill: entry.highlighted ? Theme.colors.button : "transparent"
                    }
                }
            }
        }
    }
    background: ThemeShape {
        radius: (Theme.cornerRevision, Theme.radius(8))
        fill: Theme.colors.elevated
        stroke: (Theme.colorRevision, Theme.primary(0.12))
    }
}
