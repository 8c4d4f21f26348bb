import QtQuick
import QtQuick.Templates as T
import Tarnel

// The command palette over the search panel: a dimmed backdrop and, near the top, a card with the
// search field, the ranked commands in titled sections and the key hints. It draws the palette
// model and turns clicks and pointer motion into its operations; the panel's key routing sends the
// navigation keys to the model, so the field keeps the focus throughout.
Item {
    id: root

    required property PaletteModel palette

    // The list's inset, and what a row's corners are rounder than the card's by.
    readonly property real listPadding: 6
    // The height kept for the search row, the dividers and the footer.
    readonly property real chrome: 96
    readonly property real maxHeight: Math.min(0.76 * height, 560)
    readonly property real cardRadius: (Theme.cornerRevision, Theme.radius(14))
    readonly property real rowRadius: Math.max(cardRadius - listPadding, 0)
    readonly property real listMaxHeight: Math.max(maxHeight - chrome, 80)
    readonly property alias field: field
    readonly property alias list: list
    readonly property alias card: card
    // The pointer's place on screen as the hover test last saw it: where it was as the card came.
    property int lastPointerX: -1
    property int lastPointerY: -1

    anchors.fill: parent

    function pointerMoved(id: string) {
        const place = palette.pointerPosition()
        if (place.x === lastPointerX && place.y === lastPointerY) return
        lastPointerX = place.x
        lastPointerY = place.y
        palette.pointAt(id)
    }

    // The panel's router takes the palette's keys (Return, the arrows, Escape).
    KeyRules.leavesKeysToPanel: true

    // At each opening: the pointer's place as the card comes, the status item, the top row, the
    // field. The palette covers whatever was open (the refund editor): every key is its own.
    function arrive() {
        const place = palette.pointerPosition()
        lastPointerX = place.x
        lastPointerY = place.y
        // What had the keys goes back to them as it closes, and a sheet that a command opens gives
        // them back there too, the palette being gone by then.
        FocusReturn.holdPassing(root, root.Window.activeFocusItem)
        root.palette.announcer.attach(status)
        list.reveal(true)
        Covers.push(root)
        field.forceActiveFocus()
    }
    // Closed, the hidden field lets the focus go; the keys go back unless a command took them.
    function leave() {
        field.focus = false
        Covers.remove(root)
        FocusReturn.giveBack(root)
    }

    Component.onCompleted: arrive()
    Component.onDestruction: Covers.remove(root)
    Connections {
        target: root.palette
        function onIsOpenChanged() {
            if (root.palette.isOpen) root.arrive()
            else root.leave()
        }
        function onFocusRequestChanged() { field.forceActiveFocus() }
        function onHighlightChanged() { list.reveal(false) }
        function onQueryChanged() { list.reveal(true) }
    }

    Rectangle {
        objectName: "paletteBackdrop"
        anchors.fill: parent
        color: "black"
        opacity: Theme.dark ? 0.5 : 0.28
        Accessible.ignored: true
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onClicked: root.palette.close()
            onWheel: wheel => wheel.accepted = true
        }
    }

    SoftShadow {
        x: card.x - margin
        y: card.y - margin + 8
        width: card.width + 2 * margin
        height: card.height + 2 * margin
        margin: 30
        radius: root.cardRadius
        blur: 24
        color: Theme.alpha("black", Theme.dark ? 0.12 : 0.22)
    }

    Rectangle {
        id: card
        objectName: "paletteCard"
        width: Math.max(0, Math.min(root.width - 32, 640))
        height: column.implicitHeight
        x: (root.width - width) / 2
        y: 0.12 * root.height
        radius: root.cardRadius
        color: Theme.colors.elevated
        border.color: Theme.primary(Theme.increased ? 0.45 : 0.14)
        border.width: 1
        clip: true

        Accessible.role: Accessible.Dialog
        Accessible.name: root.palette.dialogTitle

        // Clicks inside the card never reach the backdrop.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        Column {
            id: column
            width: parent.width

            Item {
                id: searchRow
                width: parent.width
                implicitHeight: Math.max(back.implicitHeight, field.implicitHeight) + 24

                Item {
                    id: back
                    objectName: "paletteBack"
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: backRow.implicitWidth
                    implicitHeight: backRow.implicitHeight
                    width: implicitWidth
                    height: implicitHeight
                    enabled: root.palette.inFamily

                    Row {
                        id: backRow
                        spacing: 6
                        SwapSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            systemName: root.palette.inFamily ? "chevron.left" : "magnifyingglass"
                            color: root.palette.inFamily ? Theme.colors.accent : Theme.colors.secondaryText
                            size: 16
                        }
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.palette.inFamily
                            text: root.palette.familyTitle
                            size: 14
                            weight: "medium"
                            color: Theme.colors.accent
                            maximumLineCount: 1
                        }
                    }
                    MouseArea {
                        id: backArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: back.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: root.palette.back()
                    }
                    HelpTip {
                        visible: backArea.containsMouse && back.enabled
                        text: "Back to all commands \u00B7 esc"
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: "Back to all commands"
                    Accessible.ignored: !back.enabled
                    Accessible.onPressAction: root.palette.back()
                }

                ThemeSearchField {
                    id: field
                    objectName: "paletteField"
                    anchors.left: back.right
                    anchors.leftMargin: 10
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    font: (Theme.revision, Theme.fontOf(16, "", ""))
                    text: root.palette.query
                    placeholderText: root.palette.placeholder
                    onTextEdited: root.palette.query = text
                    Accessible.name: root.palette.fieldLabel
                    // Tab stays in the field: nothing else of the palette takes the focus.
                    activeFocusOnTab: true
                    KeyNavigation.tab: field
                    KeyNavigation.backtab: field
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.primary(Theme.increased ? 0.3 : 0.12)
            }

            ListView {
                id: list
                objectName: "paletteList"
                width: parent.width
                height: Math.min(root.listMaxHeight, Math.max(1, measured))
                readonly property real measured: (root.palette.rows.empty ? empty.implicitHeight : contentHeight) + 2 * root.listPadding
                topMargin: root.listPadding
                bottomMargin: root.listPadding
                leftMargin: root.listPadding
                rightMargin: root.listPadding
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.palette.rows
                currentIndex: -1
                highlightFollowsCurrentItem: false
                reuseItems: false
                // Rows are made as they come into sight: the first frame makes only those it shows.
                cacheBuffer: 0

                // The least scroll that shows the highlighted row whole, or the row at the top.
                function reveal(toTop: bool) {
                    const index = root.palette.highlight
                    if (root.palette.rows.empty || index < 0 || index >= count) return
                    positionViewAtIndex(index, toTop ? ListView.Beginning : ListView.Contain)
                    if (toTop && index === 0) contentY = originY - topMargin
                }

                T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }

                section.property: "section"
                section.criteria: ViewSection.FullString
                section.delegate: Text {
                    required property string section
                    width: ListView.view.width - 12
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 8
                    bottomPadding: 4
                    text: section.toUpperCase()
                    textFormat: Text.PlainText
                    font: {
                        const resolved = (Theme.revision, Theme.fontOf(11, "semibold", ""))
                        resolved.letterSpacing = 0.44
                        return resolved
                    }
                    color: Theme.colors.secondaryText
                    Accessible.role: Accessible.Heading
                    Accessible.name: section
                }

                // The delegates read the view's ids, which the linter does not follow into them.
                delegate: PaletteRow {
                    required property int index
                    width: ListView.view.width - 12
                    highlighted: index === root.palette.highlight // qmllint disable unqualified
                    radius: root.rowRadius // qmllint disable unqualified
                    onPicked: root.palette.pick(commandID) // qmllint disable unqualified
                    // Only a pointer that moved on screen moves the highlight.
                    onHovered: root.pointerMoved(commandID) // qmllint disable unqualified
                }

                ThemeText {
                    id: empty
                    objectName: "paletteNoResults"
                    visible: root.palette.rows.empty
                    width: list.width - 2 * root.listPadding
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 14
                    bottomPadding: 14
                    text: root.palette.noResults
                    size: 13
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1
                }
            }

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.primary(Theme.increased ? 0.3 : 0.12)
            }

            Item {
                objectName: "paletteFooter"
                width: parent.width
                implicitHeight: hints.implicitHeight + 18
                Accessible.ignored: true
                Row {
                    id: hints
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 14
                    KeyHint { keys: "\u2191\u2193"; label: "move"; labelSize: 11; labelColor: Theme.colors.secondaryText }
                    KeyHint { keys: "Enter"; label: "run"; labelSize: 11; labelColor: Theme.colors.secondaryText }
                    KeyHint {
                        keys: "Esc"
                        label: root.palette.inFamily ? "back" : "close"
                        labelSize: 11
                        labelColor: Theme.colors.secondaryText
                    }
                }
            }
        }

        // What the palette says to a screen reader: its accessible name, changed for each announcement.
        Item {
            id: status
            objectName: "paletteStatus"
            width: 1
            height: 1
            Accessible.role: Accessible.StatusBar
            Accessible.name: root.palette.announcer.text
        }
    }
}
