import QtQuick
import QtQuick.Templates as T
import Tarnel

// The list column of the items mode: the category and assembly filters, the matching items (or
// the empty state), and the status bar with the catalog sync button. The rows come as the model
// made them; the list never filters, sorts or limits.
Item {
    id: root

    property string query
    property PhotoLibrary photos: null
    // Rows as `ItemListModel` holds them.
    property var rows: null
    property string selectedID: ""
    // The status line: the counts, or that the search stopped at its limit.
    property string status: ""
    property bool syncing: false
    property bool demo: false
    property bool hasCatalog: false
    property string category: "all"
    property string assembly: "all"
    // The text typed, for the hint that it is a document number of another mode.
    property var numberModes: []

    signal select(string itemID)
    signal sync()
    signal chooseCategory(string value)
    signal chooseAssembly(string value)
    signal showAll()
    signal searchNumber(string mode)

    readonly property int shown: rows ? rows.count : 0

    Column {
        id: header
        width: parent.width
        topPadding: 9
        bottomPadding: 7
        leftPadding: 18
        rightPadding: 18
        spacing: 7

        SectionLabel {
            objectName: "listLabel"
            label: root.query === "" ? "Catalog" : "Matches"
        }
        Row {
            spacing: 8
            width: parent.width - 36
            Dropdown {
                id: categoryFilter
                objectName: "categoryFilter"
                width: (parent.width - 8) / 2
                title: "Category"
                showsTitle: false
                options: PanelLabels.categoryOptions
                selection: root.category
                onChosen: value => root.chooseCategory(value)
                HoverHandler { id: categoryHover }
                HelpTip {
                    text: "Show base, wall, vanity, or accessory items from the Central SKU Database, or every category \u00B7 "
                          + PanelLabels.key("⌘[ ⌘]")
                    visible: categoryHover.hovered && !categoryFilter.menuOpen
                }
            }
            Dropdown {
                id: assemblyFilter
                objectName: "assemblyFilter"
                width: (parent.width - 8) / 2
                title: "Assembly"
                showsTitle: false
                options: PanelLabels.assemblyOptions
                selection: root.assembly
                onChosen: value => root.chooseAssembly(value)
                HoverHandler { id: assemblyHover }
                HelpTip {
                    text: "Show unassembled cabinets, assembled cabinets, or all items \u00B7 " + PanelLabels.key("⌘⇧[ ⌘⇧]")
                    visible: assemblyHover.hovered && !assemblyFilter.menuOpen
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "resultList"
        anchors.top: header.bottom
        anchors.bottom: statusBar.top
        width: parent.width
        visible: root.shown > 0
        clip: true
        model: root.rows
        spacing: 4
        leftMargin: 9
        rightMargin: 9
        bottomMargin: 12
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        delegate: ItemRow {
            required property var model
            objectName: "row-" + model.sku
            width: ListView.view.width - 18
            photos: root.photos  // qmllint disable unqualified
            sku: model.sku
            name: model.name
            price: model.price
            typeLabel: model.typeLabel
            inactive: model.inactive
            composite: model.composite
            marked: model.marked
            quantity: model.quantity
            selected: model.itemId === root.selectedID
            Accessible.name: model.accessibleName
            // The delegate reads its view's root by id, as QML allows; this qmllint flags any such read.
            onClicked: root.select(model.itemId)  // qmllint disable unqualified
        }

        NumberAnimation {
            id: scroll
            target: list
            property: "contentY"
            duration: (Theme.revision, Theme.motion(120))
            easing.type: Easing.OutQuad
        }
        function centre(itemID) {
            const index = root.rows ? root.rows.indexOf(itemID) : -1
            if (index < 0) return
            const from = contentY
            positionViewAtIndex(index, ListView.Center)
            const to = contentY
            if (scroll.duration === 0 || from === to) return
            contentY = from
            scroll.from = from
            scroll.to = to
            scroll.restart()
        }

        T.ScrollBar.vertical: ThemedScrollBar { objectName: "resultScrollBar" }
    }

    Connections {
        target: root.rows
        // A new list starts at its top; the rows keep their delegates, so the view does not scroll back itself.
        function onReplaced() { list.positionViewAtBeginning() }
    }

    Connections {
        target: root
        function onSelectedIDChanged() {
            // Qt.callLater is a method; this qmllint takes it for a property.
            if (root.selectedID !== "") Qt.callLater(list.centre, root.selectedID)  // qmllint disable type
        }
    }

    Column {
        id: emptyState
        objectName: "emptyState"
        anchors.top: header.bottom
        anchors.bottom: statusBar.top
        width: parent.width
        visible: root.shown === 0
        padding: 24
        spacing: 10
        topPadding: Math.max(24, (height - implicitContentHeight) / 2.4)
        readonly property real implicitContentHeight: emptyBody.implicitHeight

        Column {
            id: emptyBody
            width: parent.width - 48
            spacing: 10
            SwapSymbol {
                anchors.horizontalCenter: parent.horizontalCenter
                systemName: root.syncing ? "arrow.triangle.2.circlepath" : "magnifyingglass"
                size: 24
                color: Theme.colors.secondaryText
            }
            ThemeText {
                objectName: "emptyHeading"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.syncing ? "Loading your catalog\u2026" : "No matching items"
                textStyle: "headline"
                headingColor: true
            }
            ThemeText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.hasCatalog ? "Try a shorter SKU or another word." : "Use Sync catalog to load your items."
                textStyle: "callout"
                color: Theme.colors.secondaryText
            }
            NumberElsewhere {
                anchors.horizontalCenter: parent.horizontalCenter
                modes: root.numberModes
                text: root.query
                onSearch: mode => root.searchNumber(mode)
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                topPadding: 4
                SecondaryButton {
                    objectName: "syncCatalogButton"
                    visible: !root.syncing
                    // The demo's catalog is fixed: there is nothing to sync.
                    enabled: !root.demo
                    text: "Sync catalog"
                    onClicked: root.sync()
                }
                SecondaryButton {
                    objectName: "showAllButton"
                    visible: root.hasCatalog && (root.assembly !== "all" || root.category !== "all")
                    text: "Show all items"
                    onClicked: root.showAll()
                }
            }
        }
    }

    Item {
        id: statusBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: statusText.implicitHeight + 28

        ThemeText {
            id: statusText
            objectName: "statusText"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            text: root.status
            size: 11
            color: Theme.colors.secondaryText
        }
        IconButton {
            objectName: "statusSyncButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            symbol: "arrow.clockwise"
            symbolSize: 13
            enabled: !root.syncing && !root.demo
            help: "Sync catalog \u00B7 " + PanelLabels.key("⌘⇧R")
            Accessible.name: "Sync catalog"
            onClicked: root.sync()
        }
    }
}
