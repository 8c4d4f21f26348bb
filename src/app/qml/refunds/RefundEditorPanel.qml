import QtQuick
import Tarnel

// The refund or exchange being built for this invoice: the kind, the plan's lines with their
// amounts, charges, the replacement quote, what goes back and to which payments, the reason and
// Start. Every control hands its change to the model. While it shows it owns the keys, as a sheet
// does: Tab goes round its controls, and a key pressed while the focus is elsewhere (the search
// field, after the panel was hidden and shown) is its own, in the field that last had it. The
// panel's shortcuts still act, Escape among them, which keeps the draft; Cancel drops it.
FocusScope {
    id: root

    required property RefundModel refunds

    readonly property RefundEditorView editor: editorView
    // Opened below the fold, the editor is scrolled into sight as a whole with its first field.
    KeyRules.revealedWhole: true
    // The first line's quantity while there is one; the plan makes the lines.
    property Item firstQuantity: null
    // The editor opens with the focus in its first field, which waits for the plan.
    property bool focusPending: false

    function firstField(): Item {
        if (root.firstQuantity && root.firstQuantity.visible) return root.firstQuantity
        if (!editorView.hasPlan || editorView.lineCount > 0) return null
        return chargesField.visible ? chargesField : reasonField
    }
    function focusFirstField() {
        if (!root.focusPending || !root.visible) return
        const field = root.firstField()
        if (!field) return
        root.focusPending = false
        field.forceActiveFocus(Qt.OtherFocusReason)
        // As a sheet's first field: a key typed at once replaces the "0" shown.
        if (field instanceof TextInput) field.selectAll()
    }
    // Its keys stay the panel's while this cover has the focus.
    KeyRules.leavesKeysToPanel: true
    // The editor went out of sight with the keys (started, cancelled, closed): they go to what
    // follows it, so that Tab goes on from there.
    signal keysLeft()

    function holds(item: Item): bool {
        for (let each = item; each; each = each.parent) {
            if (each === root)
                return true
        }
        return false
    }
    onVisibleChanged: {
        root.focusPending = root.visible
        if (root.visible) {
            Covers.push(root)
        } else {
            const holder = root.Window.activeFocusItem
            Covers.remove(root)
            if (holder && root.holds(holder)) root.keysLeft()
        }
        Qt.callLater(root.focusFirstField)  // qmllint disable type
    }
    Component.onCompleted: {
        root.focusPending = root.visible
        if (root.visible) Covers.push(root)
    }
    Component.onDestruction: Covers.remove(root)
    // Qt takes the keys from what goes out of sight, before the editor hears that it went.
    onActiveFocusChanged: if (!root.activeFocus && !root.visible) root.keysLeft()
    Connections {
        target: editorView
        function onChanged() { Qt.callLater(root.focusFirstField) }  // qmllint disable type
    }

    implicitHeight: column.implicitHeight + 24
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Theme.alpha(Theme.colors.accent, 0.05)
        border.width: 1
        border.color: (Theme.colorRevision, Theme.primary(0.12))
    }
    Accessible.role: Accessible.Grouping
    Accessible.name: "Refund or exchange"

    RefundEditorView {
        id: editorView
        refunds: root.refunds
    }

    component Note: ThemeText {
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    // The line's name takes what the amount columns leave, so that they stay inside a narrow pane.
    // An amount's column grows with the text size, so that its heading fits over it in words.
    readonly property real amountWidth: Math.round(64 * Math.max(1, (Theme.revision, Theme.textSize)))
    readonly property real nameWidth: Math.max(90, Math.min(220, column.width - (editorView.stockColumns ? 4 : 1) * (amountWidth + 8)))

    component Heading: ThemeText {
        size: 11
        weight: "semibold"
        color: Theme.colors.secondaryText
    }

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 10

        Item {
            width: parent.width
            implicitHeight: Math.max(kinds.implicitHeight, cancelButton.implicitHeight)
            Row {
                id: kinds
                objectName: "refundKindPicker"
                spacing: 4
                enabled: !editorView.locked
                Accessible.name: "Refund or exchange"
                Repeater {
                    model: ["Refund", "Exchange"]
                    delegate: SecondaryButton {
                        required property string modelData
                        required property int index
                        objectName: "refundKind-" + modelData
                        text: modelData
                        small: true
                        symbol: (index === 1) === editorView.exchange ? "checkmark" : ""  // qmllint disable unqualified
                        onClicked: editorView.setKind(index)  // qmllint disable unqualified
                    }
                }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Spinner {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: editorView.planning
                    size: 11
                }
                SecondaryButton {
                    id: cancelButton
                    objectName: "refundCancelButton"
                    text: "Cancel"
                    small: true
                    enabled: !editorView.starting
                    onClicked: editorView.cancel()
                }
            }
        }

        Column {
            objectName: "refundFields"
            width: parent.width
            spacing: 10
            enabled: !editorView.locked

            Note { width: parent.width; visible: text !== ""; text: editorView.modeSentence }

            Row {
                objectName: "refundLines"
                visible: editorView.lineCount > 0
                spacing: 8
                Heading { width: root.nameWidth; text: "Line" }
                Heading { width: root.amountWidth; text: "Refund" }
                Heading { width: root.amountWidth; visible: editorView.stockColumns; text: "Not collected"; wrapMode: Text.WordWrap }
                Heading { width: root.amountWidth; visible: editorView.stockColumns; text: "Returned" }
                Heading { width: root.amountWidth; visible: editorView.stockColumns; text: "Received" }
            }
            Repeater {
                model: editorView.lineCount
                delegate: Row {
                    id: lineRow
                    required property int index
                    readonly property refundEditorLineRow line: editorView.lines[index]  // qmllint disable unqualified
                    readonly property bool stocked: editorView.stockColumns && !line.giftCard  // qmllint disable unqualified
                    spacing: 8
                    Column {
                        width: root.nameWidth  // qmllint disable unqualified
                        spacing: 1
                        ThemeText { width: parent.width; text: lineRow.line.name; size: 12; elide: Text.ElideRight }
                        Note { width: parent.width; text: lineRow.line.subtitle; size: 10.5 }
                    }
                    AmountField {
                        id: quantityInput
                        objectName: "line:" + lineRow.line.lineItemID + ":quantity"
                        width: root.amountWidth  // qmllint disable unqualified
                        Component.onCompleted: {
                            if (lineRow.index !== 0) return
                            root.firstQuantity = quantityInput  // qmllint disable unqualified
                            Qt.callLater(root.focusFirstField)  // qmllint disable type unqualified
                        }
                        editor: editorView  // qmllint disable unqualified
                        name: objectName
                        label: "Refund quantity of " + lineRow.line.name
                        value: lineRow.line.quantity
                        onApplied: (amount) => editorView.setLine(lineRow.line.lineItemID, "quantity", amount)  // qmllint disable unqualified
                    }
                    Note {
                        visible: editorView.stockColumns && lineRow.line.giftCard  // qmllint disable unqualified
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Its balance goes down; nothing comes back"
                    }
                    AmountField {
                        objectName: "line:" + lineRow.line.lineItemID + ":uncollected"
                        width: root.amountWidth  // qmllint disable unqualified
                        visible: lineRow.stocked
                        editor: editorView  // qmllint disable unqualified
                        name: objectName
                        label: "Not collected quantity of " + lineRow.line.name
                        value: lineRow.line.uncollected
                        onApplied: (amount) => editorView.setLine(lineRow.line.lineItemID, "uncollected", amount)  // qmllint disable unqualified
                    }
                    AmountField {
                        objectName: "line:" + lineRow.line.lineItemID + ":returned"
                        width: root.amountWidth  // qmllint disable unqualified
                        visible: lineRow.stocked
                        editor: editorView  // qmllint disable unqualified
                        name: objectName
                        label: "Returned quantity of " + lineRow.line.name
                        value: lineRow.line.returned
                        onApplied: (amount) => editorView.setLine(lineRow.line.lineItemID, "returned", amount)  // qmllint disable unqualified
                    }
                    AmountField {
                        objectName: "line:" + lineRow.line.lineItemID + ":received"
                        width: root.amountWidth  // qmllint disable unqualified
                        visible: lineRow.stocked
                        editor: editorView  // qmllint disable unqualified
                        name: objectName
                        label: "Received quantity of " + lineRow.line.name
                        value: lineRow.line.received
                        onApplied: (amount) => editorView.setLine(lineRow.line.lineItemID, "received", amount)  // qmllint disable unqualified
                    }
                }
            }

            Row {
                spacing: 8
                SecondaryButton {
                    objectName: "refundEverythingButton"
                    text: "Everything"
                    small: true
                    onClicked: editorView.everything()
                }
                Note {
                    visible: editorView.showsCharges
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Shipping or goodwill, no goods back"
                }
                AmountField {
                    id: chargesField
                    objectName: "charges"
                    visible: editorView.showsCharges
                    editor: editorView
                    name: "charges"
                    label: "Shipping or goodwill amount"
                    value: editorView.charges
                    onApplied: (amount) => editorView.setCharges(amount)
                }
            }

            Column {
                width: parent.width
                spacing: 4
                visible: editorView.exchange
                Row {
                    spacing: 8
                    ThemeText { anchors.verticalCenter: parent.verticalCenter; text: "Replacement quote"; size: 11 }
                    ThemedField {
                        objectName: "refundQuoteField"
                        width: 120
                        placeholderText: "QT-…"
                        text: editorView.quoteNumber
                        onTextEdited: editorView.setQuoteNumber(text)
                    }
                    Note { anchors.verticalCenter: parent.verticalCenter; text: editorView.quoteLine }
                }
                ThemeText {
                    width: parent.width
                    visible: text !== ""
                    text: editorView.quoteProblem
                    size: 11
                    color: Theme.colors.warning
                    wrapMode: Text.Wrap
                }
            }

            Column {
                objectName: "refundPlanTotals"
                width: parent.width
                spacing: 6
                visible: editorView.hasPlan
                Item {
                    width: parent.width
                    implicitHeight: back.implicitHeight
                    Note { anchors.verticalCenter: parent.verticalCenter; text: editorView.creditText }
                    Text {
                        id: back
                        objectName: "refundBackText"
                        anchors.right: parent.right
                        text: editorView.backText
                        textFormat: Text.PlainText
                        color: Theme.colors.text
                        font: (Theme.revision, Theme.fontOf(13, "semibold", "monospaced"))
                    }
                }
                ThemeText {
                    objectName: "refundCoverProblem"
                    width: parent.width
                    visible: text !== ""
                    text: editorView.coverProblem
                    size: 11
                    color: Theme.colors.warning
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                }
                ThemeText {
                    width: parent.width
                    visible: text !== ""
                    text: editorView.owedText
                    size: 11
                    wrapMode: Text.Wrap
                }
                Item {
                    width: parent.width
                    visible: editorView.showsPayments
                    implicitHeight: Math.max(backTo.implicitHeight, cardFirst.implicitHeight)
                    SectionLabel { id: backTo; label: "Back to" }
                    SecondaryButton {
                        id: cardFirst
                        objectName: "refundCardFirstButton"
                        anchors.right: parent.right
                        visible: editorView.showsCardFirst
                        text: "Card first (default)"
                        small: true
                        onClicked: editorView.resetShares()
                    }
                }
                Repeater {
                    model: editorView.showsPayments ? editorView.tenderCount : 0
                    delegate: Item {
                        id: tenderRow
                        required property int index
                        readonly property refundEditorTenderRow tender: editorView.tenders[index]  // qmllint disable unqualified
                        width: parent ? parent.width : 0
                        implicitHeight: share.implicitHeight
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            ThemeText { text: tenderRow.tender.title; size: 11 }
                            Note { text: tenderRow.tender.upTo }
                        }
                        Row {
                            anchors.right: parent.right
                            spacing: 8
                            Note { anchors.verticalCenter: parent.verticalCenter; visible: text !== ""; text: tenderRow.tender.note }
                            AmountField {
                                id: share
                                objectName: "share:" + tenderRow.tender.paymentID
                                editor: editorView  // qmllint disable unqualified
                                name: objectName
                                label: "Share to " + tenderRow.tender.title
                                value: tenderRow.tender.share
                                onApplied: (amount) => editorView.setShare(tenderRow.tender.paymentID, amount)  // qmllint disable unqualified
                            }
                        }
                    }
                }
                Repeater {
                    model: editorView.notes
                    delegate: Note {
                        required property string modelData
                        width: parent ? parent.width : 0
                        text: modelData
                    }
                }
            }

            ThemedField {
                id: reasonField
                objectName: "refundReasonField"
                width: parent.width
                placeholderText: "Why it is refunded (kept with the refund)"
                text: editorView.reason
                onTextEdited: editorView.setReason(text)
            }

            TextEdit {
                objectName: "refundEditorProblem"
                width: parent.width
                visible: text !== ""
                text: editorView.problem
                readOnly: true
                selectByMouse: editorView.problemWarns
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                color: editorView.problemWarns ? Theme.colors.warning : Theme.colors.secondaryText
                font: (Theme.revision, Theme.fontOf(11, "", ""))
            }

            PrimaryButton {
                objectName: "refundStartButtonEditor"
                text: editorView.startTitle
                symbol: "arrow.uturn.backward"
                enabled: editorView.startEnabled
                onClicked: editorView.start()
            }
        }
    }
}
