import QtQuick
import QtQuick.Templates as T
import Tarnel

// The application's one pop-up choice: a button in the theme's field frame showing the current
// choice, opening a menu with a check mark on the chosen entry. `options` is a list of
// {title, value}; choosing an entry writes `selection` and tells `chosen`.
Row {
    id: root

    property string title
    property var selection
    property var options: []
    property bool showsTitle: true
    property string systemImage: ""

    signal chosen(var value)

    readonly property int selectedIndex: {
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === selection) return i
        }
        return -1
    }
    readonly property string currentTitle: selectedIndex >= 0 ? options[selectedIndex].title : ""
    // The menu is open: a help text of the control steps aside for it.
    readonly property bool menuOpen: box.popup.visible
    // The box has the keys (Tab reached it, or its menu is open).
    readonly property bool keysIn: box.activeFocus

    spacing: 8

    // The font the menu's titles take.
    FontMetrics {
        id: entryMetrics
        font: Theme.font
    }

    ThemeText {
        visible: root.showsTitle
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
    }

    T.ComboBox {
        id: box
        objectName: "dropdownBox"

        readonly property bool hovering: hoverHandler.hovered && enabled
        // The key that opened the menu; its release must not pick the entry it opened on.
        property int openingKey: 0

        // A click leaves the keyboard where it was; only the open menu takes it, for its arrows,
        // Return and Escape. Tab reaches the closed box: Space, Return or an arrow opens its menu.
        focusPolicy: Qt.TabFocus
        Keys.onPressed: event => {
            const opens = event.key === Qt.Key_Down || event.key === Qt.Key_Up
                          || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
            if (!opens || popup.visible || event.modifiers !== Qt.NoModifier) {
                event.accepted = false
                return
            }
            event.accepted = true
            openingKey = event.key
            popup.open()
        }
        Keys.onReleased: event => {
            event.accepted = event.key === openingKey
            if (event.accepted) openingKey = 0
        }

        anchors.verticalCenter: parent.verticalCenter
        model: root.options
        textRole: "title"
        currentIndex: root.selectedIndex
        font: Theme.font
        leftPadding: 9
        rightPadding: 9
        topPadding: 4
        bottomPadding: 4
        implicitWidth: Math.max(120, contentItem.implicitWidth + leftPadding + rightPadding)
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        opacity: enabled ? 1 : 0.45
        onActivated: index => {
            root.selection = root.options[index].value
            root.chosen(root.options[index].value)
        }

        Accessible.name: root.title
        Accessible.description: root.currentTitle

        HoverHandler { id: hoverHandler }

        // Our own control: no style replaces this item, so building it at once loses nothing.
        contentItem: Item {  // qmllint disable deferred-property-id
            implicitWidth: (icon.visible ? icon.width + 6 : 0) + currentText.implicitWidth + 4 + chevron.width
            implicitHeight: Math.max(currentText.implicitHeight, 14)
            SymbolIcon {
                id: icon
                visible: root.systemImage !== ""
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                name: root.systemImage
                color: Theme.colors.accent
                size: 14
            }
            ThemeText {
                id: currentText
                anchors.left: icon.visible ? icon.right : parent.left
                anchors.leftMargin: icon.visible ? 6 : 0
                anchors.right: chevron.left
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: root.currentTitle
                elide: Text.ElideRight
                maximumLineCount: 1
                lineHeightMode: Text.ProportionalHeight
                lineHeight: 1
            }
            SymbolIcon {
                id: chevron
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.up.chevron.down"
                color: Theme.colors.secondaryText
                size: 10
            }
        }

        background: FieldChrome {
            hovering: box.hovering
            focused: false
        }
        FocusRing { control: box; visible: shows && !box.popup.visible }

        indicator: null

        delegate: T.ItemDelegate {
            id: entry
            required property int index
            required property var modelData
            // The highlighted entry is drawn as a button: the theme keeps its text readable on it.
            readonly property color textColor: highlighted ? Theme.colors.buttonText : Theme.colors.text
            objectName: "menuEntry-" + index
            width: ListView.view ? ListView.view.width : 0
            implicitHeight: 26
            // The delegate reads its view's root by id, as QML allows; this qmllint flags any such read.
            highlighted: box.highlightedIndex === index  // qmllint disable unqualified
            focusPolicy: Qt.NoFocus
            contentItem: Row {
                spacing: 6
                leftPadding: 6
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark"
                    size: 12
                    color: entry.textColor
                    opacity: entry.index === root.selectedIndex ? 1 : 0  // qmllint disable unqualified
                }
                ThemeText {
                    objectName: "menuEntryText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.modelData.title
                    color: entry.textColor
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1
                }
            }
            background: ThemeShape {
                objectName: "menuEntryGround"
                radius: (Theme.cornerRevision, Theme.radius(5))
                fill: entry.highlighted ? Theme.colors.button : "transparent"
            }
        }

        popup: T.Popup {
            // As the menu closes, by the mouse or the keys, the keys stay on its box and the window
            // where it is; a field typed in and still in sight (the search) has them back, and a
            // field that the choice showed takes them.
            onAboutToShow: {
                const had = box.Window.activeFocusItem
                const typedIn = !!had && had.cursorRectangle !== undefined && FocusReturn.inSight(had)
                FocusReturn.holdForMenu(box, typedIn ? had : box)
                box.forceActiveFocus()
            }
            onClosed: FocusReturn.giveBack(box)
            y: box.height + 4
            // As wide as the longest entry, so no title or shortcut is cut at the menu's edge.
            width: Math.max(box.width, 160, widestEntry + 6 + 12 + 6 + 12 + leftPadding + rightPadding)
            // Measured as the menu opens: a closed menu's width is never seen.
            readonly property real widestEntry: {
                if (!visible)
                    return 0
                let widest = 0
                for (const option of root.options)
                    widest = Math.max(widest, (entryMetrics.font, entryMetrics.advanceWidth(option.title)))
                return Math.ceil(widest)
            }
            implicitHeight: Math.min(contentItem.implicitHeight + 10, 320)
            padding: 5
            contentItem: ListView {
                clip: true
                implicitHeight: contentHeight
                model: box.popup.visible ? box.delegateModel : null
                currentIndex: box.highlightedIndex
            }
            background: Item {
                SoftShadow {
                    anchors.fill: parent
                    anchors.margins: -margin
                    margin: 24
                    radius: (Theme.cornerRevision, Theme.radius(8))
                    blur: 12
                    offsetY: 4
                    color: Theme.alpha("black", Theme.dark ? 0.45 : 0.18)
                }
                ThemeShape {
                    anchors.fill: parent
                    radius: (Theme.cornerRevision, Theme.radius(8))
                    fill: Theme.colors.elevated
                    stroke: (Theme.colorRevision, Theme.primary(0.12))
                }
            }
        }
    }
}
