import QtQuick
import QtQuick.Templates as T
import Tarnel

// The strip at the bottom of the panel: on the left the toast, the quote's undo and redo, or the
// keys of the moment; on the right the quote's total, the sync in progress or the data source.
// Only undo and redo are buttons; the keys are the shell's.
Item {
    id: root

    property string toast: ""
    property string toastKind: "notice"
    // Whether the toast is drawn above a sheet that covers this strip.
    property bool toastAbove: false
    property bool composerShown: false
    property bool offersUndo: false
    property string undoTitle: ""
    property string redoTitle: ""
    property bool canUndo: false
    property bool canRedo: false
    property bool quoteCreated: false
    property bool createdCurrentDraft: false
    property string total: ""
    // The current mode's raw value and title, whether it syncs, and the Zoho service of its records.
    property string mode: "items"
    property string modeTitle: "Items"
    property bool syncing: false
    property string source: "Zoho Inventory"
    // A hint shows only when its action exists: stepping through modes needs a second mode, the
    // quote total its composer, and the keys that act on the selected record need one (the welcome
    // view and a search that found nothing have none, so nothing to select either).
    property bool stepsModes: false
    property bool offersQuote: false
    property bool showsRecords: true
    // The quote picture's key names an action only once the picture exists.
    property bool offersPicture: false
    // Keys that reach Zoho act only outside demo data: Open in Zoho, and the selected quote's link.
    property bool opensZoho: true
    property bool offersQuoteLink: false
    // Return copies the selection, except while an editor's field (which takes its own Return) or a
    // button Tab reached (which Return presses) has the keys.
    property bool returnCopies: true

    signal undo()
    signal redo()

    readonly property var hints: {
        if (composerShown) {
            const composer = [["↑↓", "Select"], ["⌥↩", "Add item"], ["⌥⇧↩", "Remove one"], ["⌘⇧C", "Copy text"]]
            if (quoteCreated) composer.push(["⌘⌥C", "Copy link"])
            if (offersPicture) composer.push(["⌘⌥P", "Picture"])
            composer.push(["⌘↩", createdCurrentDraft ? "Open in Quotes" : "Create & open"])
            return composer
        }
        const list = showsRecords ? [["↑↓", "Select"]] : []
        if (stepsModes) list.push(["←→", "Mode"])
        const total = offersQuote ? [["⌘0", "Total"]] : []
        if (!showsRecords) return list.concat(mode === "items" || mode === "customers" ? total : [])
        const copy = returnCopies ? [["↩", "Copy details"]] : []
        if (mode === "items") list.push(["⌥↩", "Add to quote"], ...total)
        else if (mode === "customers") list.push(["⌥↩", "Use for quote"], ...copy, ...total)
        else if (mode === "quotes") {
            list.push(...copy, ["⌥↩", "Load quote"])
            if (offersQuoteLink) list.push(["⌘⌥C", "Copy link"])
        } else list.push(...copy)
        if (opensZoho) list.push(["⌘↩", "Open in Zoho"])
        return list
    }
    readonly property string status: {
        if (composerShown) return "Estimated total \u00B7 " + total
        if (syncing) return "Syncing " + modeTitle.toLowerCase() + "\u2026"
        return "Tarnel \u00B7 " + source
    }

    // The room left of the status: a toast wraps within it and the key hints that do not fit are
    // left out, last first, so nothing is drawn over the total.
    readonly property real leftRoom: Math.max(0, width - 40 - right.implicitWidth - 24)
    readonly property int fittingHints: {
        let used = 0
        for (let i = 0; i < hintRepeater.count; ++i) {
            const hint = hintRepeater.itemAt(i)
            if (!hint) return i
            used += (i > 0 ? left.spacing : 0) + hint.implicitWidth
            if (used > leftRoom) return i
        }
        return hintRepeater.count
    }

    // One height whatever the strip shows (a toast's line is lower than a key cap), so the content
    // above never moves when a toast comes or goes.
    implicitHeight: 20 + Math.max(capProbe.implicitHeight, left.implicitHeight, right.implicitHeight)
    clip: true

    KeyHint {
        id: capProbe
        visible: false
        keys: "M"
        labelSize: 11
    }

    // The undo key's cap, measured here: the undo button's content is made late.
    KeyHint {
        id: undoCapProbe
        visible: false
        keys: PanelLabels.key("⌘Z")
        labelSize: 11
    }

    Row {
        id: left
        objectName: "actionBarLeft"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16

        ToastLine {
            objectName: "toastLine"
            // Under an open sheet the toast is drawn above the sheet instead.
            visible: root.toast !== "" && !root.toastAbove
            text: root.toast
            kind: root.toastKind
            maxWidth: root.leftRoom
        }

        Row {
            visible: root.toast === "" && root.composerShown && root.offersUndo
            spacing: 16
            // The next undo step named as the action it is: "Undo: Added 6 items" and its key.
            T.AbstractButton {
                id: undoButton
                objectName: "undoButton"
                // Clicks leave the keyboard with the search field.
                focusPolicy: Qt.NoFocus
                visible: root.undoTitle !== ""
                anchors.verticalCenter: parent.verticalCenter
                enabled: root.canUndo
                hoverEnabled: true
                opacity: enabled ? 1 : 0.45
                implicitWidth: implicitContentWidth
                implicitHeight: implicitContentHeight
                contentItem: Row {
                    spacing: 6
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow.uturn.backward.circle"
                        size: 13
                    }
                    ThemeText {
                        objectName: "undoText"
                        anchors.verticalCenter: parent.verticalCenter
                        // The step's name is cut before the redo button reaches the total.
                        width: Math.max(0, Math.min(implicitWidth, root.leftRoom - undoCapProbe.implicitWidth - 32
                                                    - (redoButton.visible ? redoButton.width + 16 : 0)))
                        elide: Text.ElideRight
                        text: "Undo: " + root.undoTitle
                        size: 11
                    }
                    KeyHint { anchors.verticalCenter: parent.verticalCenter; keys: PanelLabels.key("⌘Z"); labelSize: 11 }
                }
                Accessible.name: "Undo: " + root.undoTitle
                onClicked: root.undo()
                HelpTip { text: "Undo \u00B7 " + PanelLabels.key("⌘Z"); visible: undoButton.hovered }
            }
            T.AbstractButton {
                id: redoButton
                // Clicks leave the keyboard with the search field.
                focusPolicy: Qt.NoFocus
                visible: root.redoTitle !== ""
                anchors.verticalCenter: parent.verticalCenter
                enabled: root.canRedo
                hoverEnabled: true
                opacity: enabled ? 1 : 0.45
                implicitWidth: implicitContentWidth
                implicitHeight: implicitContentHeight
                contentItem: KeyHint { keys: PanelLabels.key("⌘⇧Z"); label: "Redo"; labelSize: 11 }
                Accessible.name: "Redo: " + root.redoTitle
                onClicked: root.redo()
                HelpTip {
                    text: "Redo " + root.redoTitle + " \u00B7 " + PanelLabels.key("⌘⇧Z")
                    visible: redoButton.hovered
                }
            }
        }

        Repeater {
            id: hintRepeater
            model: root.toast === "" && !(root.composerShown && root.offersUndo) ? root.hints : []
            delegate: KeyHint {
                required property var modelData
                required property int index
                objectName: "footerHint"
                visible: index < root.fittingHints // qmllint disable unqualified
                anchors.verticalCenter: parent.verticalCenter
                keys: PanelLabels.key(modelData[0])
                label: modelData[1]
                labelSize: 11
                labelColor: Theme.colors.secondaryText
            }
        }
    }

    ThemeText {
        id: right
        objectName: "actionBarStatus"
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        text: root.status
        size: 11
        weight: root.composerShown ? "medium" : ""
        color: Theme.colors.secondaryText
    }
}
