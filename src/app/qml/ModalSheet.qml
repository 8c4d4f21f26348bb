import QtQuick
import Tarnel

// A sheet opened by a view. It lies over the whole window, whose content dims and takes every
// click, with the sheet centred at its own width (narrowed to fit a smaller window). The view that
// declares it stays its owner: the sheet shows only while that view does, goes with it, and its
// key handlers are this item's. While open it keeps every key; Escape asks to close it, and whoever
// opened it decides, through `open`, whether it stays. Return runs the sheet's `defaultAction`
// where `defaultKeys` says so, once per press, when the control with the keys leaves Return alone.
// Closing gives the focus back to the item that had it before (FocusReturn). An open sheet is on its window's cover stack, so the window gives it the keys
// back whenever they went elsewhere (the window hidden and shown, another window closed).
Item {
    id: root

    default property alias content: body.data
    // Whether the sheet is shown; the opener owns this value.
    property bool open: false
    property real sheetWidth: 720
    // The height the content asks for, from the sheet's top to the content's end (the content's own
    // offset counts: content placed 24 below the top ends 24 further down); the sheet never grows
    // past the window.
    property real sheetHeight: body.childrenRect.y + body.childrenRect.height
    // The most height the sheet gets: the window's, less its margin. A sheet taller than that
    // scrolls a part of itself.
    readonly property real room: Math.max(0, layer.height - 24)
    // A sheet that asks over another sheet lies above it.
    property real layerZ: 100

    // Which Return runs `defaultAction`: KeyRules.CtrlReturn (a plain Return stays the field's),
    // KeyRules.AnyReturn, or KeyRules.NoDefault.
    property int defaultKeys: KeyRules.NoDefault
    // The field that has the keys as the sheet comes up, so that typing starts there; a one-line
    // field comes up with its text selected, so that typing replaces it and → or End keeps it. A
    // field that waits (a form whose record is still being read) gets them once it shows and takes
    // input, unless they went elsewhere in the sheet first. Without one, the sheet's first text
    // field that Tab reaches has them, else its first control.
    property Item firstField: null
    // The control that asks this sheet's question (a card's "Cancel checkout…"): the keys go back
    // to it when what had them is out of sight, and always when its card is one the keys follow,
    // which the answer changes (FocusReturn.returnPoint).
    property Item opener: null

    // A question asked inside the sheet (the amounts a save changes): while it is asked the keys
    // are on `questionFirst`, and when it ends they go back to the control that had them before.
    property bool asking: false
    property Item questionFirst: null
    onAskingChanged: keeper.askingChanged()

    signal dismissed()
    signal defaultAction()
    // The sheet has come up over its window with the keys, from `open` or as it was made open.
    signal presented()

    anchors.fill: parent
    visible: open

    QtObject {
        id: keeper
        // Whether the first field is still to get the keys of this opening, and whether it can.
        property bool firstFieldPending: false
        // The sheet's control that last had the keys: a question holds it (FocusReturn) while asked.
        property Item lastInSheet: null
        // The item of the sheet that last had the keys, whatever it is.
        property Item heldInSheet: null
        // Whether the sheet's own items are all made: one made open comes up only then, or the
        // keys would go to a control whose bindings have not turned it off yet (a demo's Refresh).
        property bool made: false
        readonly property bool firstFieldReady: root.firstField !== null && root.firstField.visible
                                                && root.firstField.enabled
        onFirstFieldReadyChanged: giveFirstField()

        function inSheet(item: Item): bool {
            for (let each = item; each; each = each.parent) {
                if (each === layer)
                    return true
            }
            return false
        }
        // What had the keys while the sheet was hidden, and as it comes up, is where they go back.
        function remember(item: Item, opening: bool) {
            if (opening)
                FocusReturn.hold(layer, item, root.opener)
            else if (!layer.visible)
                FocusReturn.hold(layer, item)
        }
        // Takes the keys once the sheet is shown over its window. A sheet made open shows before
        // its layer moves there: the keys wait for the move, or they would stay with its maker.
        function comeUp() {
            if (!made || !layer.visible || layer.parent !== root.Window.contentItem)
                return
            remember(root.Window.activeFocusItem, true)
            Covers.push(layer)
            layer.forceActiveFocus()
            firstFieldPending = true
            giveFirstField()
            root.presented()
        }
        function giveFirstField() {
            if (!firstFieldPending || !layer.visible || (root.firstField !== null && !firstFieldReady))
                return
            const field = FocusReturn.openingOf(layer)
            if (!field)
                return
            firstFieldPending = false
            // Keys taken elsewhere in the sheet meanwhile (a click, Tab) stay there.
            const now = root.Window.activeFocusItem
            if (now && now !== layer && inSheet(now)) {
                FocusReturn.revealOpenedItem(now)
                return
            }
            KeyLayer.giveKeysTo(field)
            const line = field as TextInput
            // A form whose values arrive with its record selects them as they come.
            Qt.callLater(() => { if (line && line.activeFocus) line.selectAll() })  // qmllint disable type
        }
        // A sheet kept hidden for its next opening forgets where its keys were, as a new one would
        // not know: its focus scopes would give them back there, not to the first field.
        function forgetKeys() {
            for (let each = heldInSheet; each && each !== layer; each = each.parent)
                each.focus = false
            heldInSheet = null
            lastInSheet = null
        }
        function noteInSheet(item: Item) {
            if (item && item !== layer && inSheet(item))
                heldInSheet = item
            if (item && item.activeFocusOnTab && inSheet(item) && !root.asking)
                lastInSheet = item
        }
        function askingChanged() {
            const question = root.questionFirst
            if (root.asking) {
                FocusReturn.hold(question, lastInSheet)
                Qt.callLater(() => { if (root?.asking && root.questionFirst) root.questionFirst.forceActiveFocus(Qt.OtherFocusReason) })  // qmllint disable type
                return
            }
            // After the form takes input again, which the question's end brings a moment later;
            // an editor closed in the same turn has taken its sheet away by then.
            Qt.callLater(() => {  // qmllint disable type
                if (!layer?.visible) return
                if (question) FocusReturn.giveBack(question)
                else KeyLayer.giveKeysTo(FocusReturn.openingOf(layer))
            })
        }
        function giveBack() {
            FocusReturn.giveBack(layer)
            if (keeper.inSheet(root.Window.activeFocusItem)) layer.focus = false
        }
    }
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            keeper.remember(root.Window.activeFocusItem, false)
            keeper.noteInSheet(root.Window.activeFocusItem)
        }
    }

    // Laid over the window's content, under Qt Quick's popup layer, so that menus the sheet opens
    // show above it.
    FocusScope {
        id: layer
        objectName: "sheetLayer"
        // The window's key layer reads these: every key is the sheet's while it is on top.
        KeyRules.sheet: true
        KeyRules.firstField: root.firstField
        KeyRules.defaultKeys: root.defaultKeys
        KeyRules.onDefaultAction: root.defaultAction()
        // Escape that no part inside the sheet closed asks the sheet to close.
        KeyRules.onClosePart: root.dismissed()
        KeyRules.onPaletteHeldBack: heldBack.show()

        parent: root.Window.contentItem ?? root
        anchors.fill: parent
        visible: root.visible
        z: root.layerZ
        Keys.forwardTo: [root]

        // Ctrl+K over the sheet opens nothing: the user is told so before typing on. Made only
        // while it shows.
        Loader {
            id: heldBack
            active: false
            function show() {
                active = true
                heldBackEnd.restart()
            }
            sourceComponent: CoverToast {
                name: "paletteHeldBack"
                text: "The command palette opens once this sheet is closed."
                shown: true
            }
            // Over none of the sheet's title.
            onLoaded: (item as CoverToast).clearOf = surface
        }
        Timer {
            id: heldBackEnd
            interval: 1600
            onTriggered: heldBack.active = false
        }

        onVisibleChanged: {
            if (!visible) {
                keeper.firstFieldPending = false
                Covers.remove(layer)
                keeper.giveBack()
                keeper.forgetKeys()
                return
            }
            keeper.comeUp()
        }
        onParentChanged: keeper.comeUp()

        Rectangle {
            objectName: "sheetDimming"
            anchors.fill: parent
            color: "black"
            opacity: 0.32
        }
        // Clicks, hover and wheel turns outside the sheet stop here instead of reaching the views
        // behind it, whose tool tips would otherwise show over the sheet.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }

        Rectangle {
            id: surface
            objectName: "sheetSurface"
            width: Math.min(root.sheetWidth, layer.width - 24)
            height: Math.min(root.sheetHeight, layer.height - 24)
            anchors.centerIn: parent
            radius: (Theme.cornerRevision, Theme.radius(12))
            color: Theme.colors.elevated
            border.color: (Theme.colorRevision, Theme.primary(0.2))
            border.width: 1
            clip: true

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
            }
            Item {
                id: body
                anchors.fill: parent
            }
        }
    }

    // A sheet made while another item has the focus, as a loaded one is, starts from that item.
    Component.onCompleted: {
        keeper.remember(root.Window.activeFocusItem, false)
        keeper.made = true
        keeper.comeUp()
    }
    Component.onDestruction: {
        Covers.remove(layer)
        if (layer.visible) keeper.giveBack()
    }
}
