import QtQuick
import Tarnel

// The band across the top of the panel: the search symbol, the product title with the
// organization, the one search field, the progress indicator while the mode syncs, and the pin,
// Square sales, help, settings and close buttons. The band itself moves the panel, a double
// click on it fills the screen, and the build label sits in its top-right corner.
Item {
    id: root

    property string query
    property bool syncing: false
    // The current mode as `PanelLabels.modes` lists it.
    property var mode: ({})
    property string organization: ""
    property bool pinned: false
    property bool offersSquareSales: false
    property bool offersSettings: false
    property bool offersHelp: false
    readonly property alias field: field

    signal queryEdited(string text)
    signal togglePin()
    signal openSquareSales()
    signal showHelp()
    signal showSettings()
    signal dismiss()
    signal toggleFill()

    readonly property color accent: Theme.colors.accent

    implicitHeight: band.implicitHeight + 32

    WindowDragArea {
        anchors.fill: parent
        help: "Drag to move \u00B7 Double-click to fill the screen"
        onDoubleClick: root.toggleFill()
    }
    ThemeHeader {
        anchors.fill: parent
    }

    Row {
        id: band
        x: 22
        width: parent.width - 44
        anchors.verticalCenter: parent.verticalCenter
        spacing: 15

        Item {
            id: tile
            width: 44
            height: 44
            anchors.verticalCenter: parent.verticalCenter
            ThemeShape {
                anchors.fill: parent
                radius: (Theme.cornerRevision, Theme.radius(12))
                fill: Theme.alpha(root.accent, 0.11)
            }
            SymbolIcon {
                anchors.centerIn: parent
                name: "magnifyingglass"
                size: 22
                color: root.accent
            }
        }

        Column {
            id: titleAndField
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            width: band.width - tile.width - buttons.width - band.spacing * 2

            Row {
                spacing: 6
                Text {
                    objectName: "productTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "BRIMMORAL TARNEL"
                    textFormat: Text.PlainText
                    color: root.accent
                    font: {
                        const resolved = (Theme.revision, Theme.fontOf(10, "bold", ""))
                        resolved.letterSpacing = 1.4
                        return resolved
                    }
                }
                ThemeText {
                    objectName: "organizationTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.organization !== ""
                    text: "\u00B7 " + root.organization
                    size: 11
                    color: Theme.colors.secondaryText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
            }
            ThemeSearchField {
                id: field
                objectName: "searchField"
                width: parent.width
                font: (Theme.revision, Theme.fontOf(23, "regular", ""))
                text: root.query
                placeholderText: root.mode.placeholder || ""
                onTextEdited: root.queryEdited(text)
                Accessible.name: "Search " + (root.mode.title || "").toLowerCase()
            }
        }

        Row {
            id: buttons
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            Item {
                width: spinner.visible ? 24 : 0
                height: 28
                Spinner {
                    id: spinner
                    objectName: "syncSpinner"
                    anchors.centerIn: parent
                    visible: root.syncing
                    size: 14
                }
                HoverHandler { id: spinnerHover }
                HelpTip {
                    text: "Updating search directory"
                    visible: spinner.visible && spinnerHover.hovered
                }
            }
            IconButton {
                objectName: "pinButton"
                swaps: true
                symbol: root.pinned ? "pin.fill" : "pin"
                color: root.pinned ? root.accent : Theme.colors.secondaryText
                help: root.pinned ? "Unpin \u00B7 " + PanelLabels.key("⌘L") + " \u00B7 Hide when you click away"
                                  : "Pin \u00B7 " + PanelLabels.key("⌘L") + " \u00B7 Stay up when you click away"
                Accessible.name: root.pinned ? "Unpin panel" : "Pin panel"
                onClicked: root.togglePin()
            }
            IconButton {
                visible: root.offersSquareSales
                symbol: "creditcard"
                objectName: "squareSalesButton"
                help: "Square sales and the review queue"
                Accessible.name: "Open Square sales"
                onClicked: root.openSquareSales()
            }
            IconButton {
                objectName: "helpButton"
                visible: root.offersHelp
                symbol: "questionmark.circle"
                help: "Help \u00B7 " + PanelLabels.key("⌘H")
                Accessible.name: "Open help"
                onClicked: root.showHelp()
            }
            IconButton {
                objectName: "settingsButton"
                visible: root.offersSettings
                symbol: "gearshape"
                help: "Settings \u00B7 " + PanelLabels.key("⌘,")
                Accessible.name: "Open settings"
                onClicked: root.showSettings()
            }
            IconButton {
                id: close
                objectName: "closeButton"
                implicitWidth: closeHint.implicitWidth + 8
                // Our own control: no style replaces this item, so building it at once loses nothing.
                contentItem: Item {  // qmllint disable deferred-property-id
                    KeyHint {
                        id: closeHint
                        anchors.centerIn: parent
                        keys: PanelLabels.key("esc")
                        opacity: close.hovered ? 1 : 0.85
                    }
                }
                Accessible.name: "Close search"
                onClicked: root.dismiss()
            }
        }
    }

    TextEdit {
        objectName: "buildLabel"
        anchors.top: parent.top
        anchors.topMargin: 7
        anchors.right: parent.right
        anchors.rightMargin: 16
        readOnly: true
        selectByMouse: true
        text: PanelLabels.buildLabel
        font: (Theme.revision, Theme.fontOf(9, "", "monospaced"))
        color: Theme.colors.faintText
        selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
        Accessible.name: "Version " + PanelLabels.buildLabel
        HoverHandler { id: labelHover }
        HelpTip {
            text: "Brimmoral Tarnel " + PanelLabels.buildLabel
            visible: labelHover.hovered
        }
    }
}
