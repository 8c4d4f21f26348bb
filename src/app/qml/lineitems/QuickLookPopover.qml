import QtQuick
import QtQuick.Templates as T
import Tarnel

// The popover that holds a line's quick look card, beside the line (below it when the card fits
// there, else above). Closing it by a click outside or Escape clears the model's quick-look key
// only while it is still this line's. Open, it covers the panel: it takes the focus, so Escape
// closes it and nothing else.
T.Popup {
    id: popover
    objectName: "quickLookPopover"

    required property AppModel model
    required property string key
    required property var item
    required property bool canOpen
    // The line the popover stands beside.
    required property Item line

    parent: line
    enabled: true
    padding: 0
    margins: 8
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    x: 0
    y: {
        const overlay = popover.T.Overlay.overlay
        if (!overlay) return line.height + 4
        const top = line.mapToItem(overlay, 0, 0).y
        return top + line.height + 4 + implicitHeight > overlay.height - 8 ? -implicitHeight - 4 : line.height + 4
    }
    visible: true
    focus: true
    // The keys come back to what had them, in sight; from a field the user scrolled away from, to
    // the line's own button.
    onAboutToShow: {
        const opener = (popover.line as LineItemActions)?.opener ?? null
        FocusReturn.holdForPopover(popover.contentItem, popover.line.Window.activeFocusItem, opener)
    }
    onOpened: Covers.push(popover.contentItem)
    onClosed: {
        Covers.remove(popover.contentItem)
        FocusReturn.giveBack(popover.contentItem)
        popover.model.lineItems.quickLookClosed(popover.key)
    }

    contentItem: ItemQuickLook {
        model: popover.model
        fallback: popover.item
        canOpen: popover.canOpen
    }
    background: ThemeShape {
        radius: (Theme.cornerRevision, Theme.radius(12))
        fill: Theme.colors.elevated
        stroke: (Theme.colorRevision, Theme.primary(0.12))
    }
}
