import QtQuick
import QtQuick.Templates as T
import Tarnel

// The list column of a document mode: the heading with the status filter, the matching records
// (or the empty state) and the count line with the mode's sync button.
Item {
    id: root

    required property DocumentModel documents
    property bool demo: false

    signal showSettings()

    readonly property var rows: documents.results
    readonly property int shown: rows.length

    Item {
        id: header
        width: parent.width
        height: Math.max(label.implicitHeight, statusFilter.implicitHeight) + 28

        SectionLabel {
            id: label
            objectName: "listLabel"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            label: root.documents.listHeading
        }
        Dropdown {
            id: statusFilter
            objectName: "statusFilter"
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 170
            title: "Status"
            showsTitle: false
            options: root.documents.statusOptions
            selection: root.documents.statusFilter
            onChosen: value => root.documents.statusFilter = value
            HoverHandler { id: filterHover }
            HelpTip {
                text: "Show records with one status, or all \u00B7 " + PanelLabels.key("⌘[ ⌘]")
                visible: filterHover.hovered && !statusFilter.menuOpen
            }
        }
    }

    ListView {
        id: list
        objectName: "documentList"
        anchors.top: header.bottom
        anchors.bottom: countBar.top
        width: parent.width
        visible: root.shown > 0
        clip: true
        model: root.rows
        spacing: 4
        leftMargin: 8
        rightMargin: 8
        bottomMargin: 12
        boundsBehavior: Flickable.StopAtBounds
        delegate: DocumentRow {
            required property var modelData
            objectName: "document-" + modelData.id
            width: ListView.view.width - 16
            row: modelData
            // The delegate reads its view's root by id, as QML allows; this qmllint flags any such read.
            symbol: root.documents.symbol  // qmllint disable unqualified
            selected: modelData.id === root.documents.selectedID  // qmllint disable unqualified
            onClicked: root.documents.selectID(modelData.id)  // qmllint disable unqualified
        }
        function centre(recordID) {
            for (let row = 0; row < root.rows.length; ++row) {
                if (root.rows[row].id === recordID) {
                    positionViewAtIndex(row, ListView.Center)
                    return
                }
            }
        }

        T.ScrollBar.vertical: ThemedScrollBar {}
    }

    Connections {
        target: root.documents
        function onSelectionChanged() {
            // Only a new selection scrolls; clearing it leaves the list where it is.
            const id = root.documents.selectedID
            // Qt.callLater is a method; this qmllint takes it for a property.
            if (id !== "") Qt.callLater(list.centre, id)  // qmllint disable type
        }
    }

    Column {
        id: emptyState
        objectName: "emptyState"
        anchors.top: header.bottom
        anchors.bottom: countBar.top
        width: parent.width
        visible: root.shown === 0
        padding: 24
        topPadding: Math.max(24, (height - emptyBody.implicitHeight) / 2)

        Column {
            id: emptyBody
            width: parent.width - 48
            spacing: 12
            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.documents.symbol
                size: 30
                color: Theme.colors.secondaryText
            }
            ThemeText {
                objectName: "emptyHeading"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.documents.emptyHeading
                textStyle: "headline"
                headingColor: true
            }
            ThemeText {
                objectName: "emptyExplanation"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.documents.emptyExplanation
                textStyle: "callout"
                color: Theme.colors.secondaryText
            }
            SecondaryButton {
                objectName: "openSettingsButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.documents.needsAccess
                text: "Open Settings"
                onClicked: root.showSettings()
            }
            SecondaryButton {
                objectName: "syncModeButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !root.documents.needsAccess && !root.documents.isSyncing
                enabled: !root.demo
                text: "Sync " + root.documents.title.toLowerCase()
                onClicked: root.documents.sync()
            }
            SecondaryButton {
                objectName: "showAllStatusesButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.documents.statusFilter !== ""
                text: "Show all statuses"
                onClicked: root.documents.statusFilter = ""
            }
        }
    }

    Item {
        id: countBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: countText.implicitHeight + 28

        ThemeText {
            id: countText
            objectName: "countLine"
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            text: root.documents.countLine
            size: 11
            color: Theme.colors.secondaryText
        }
        IconButton {
            objectName: "countSyncButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            symbol: "arrow.clockwise"
            symbolSize: 13
            enabled: !root.documents.isSyncing && !root.demo
            help: "Sync this mode \u00B7 " + PanelLabels.key("⌘⇧R")
            Accessible.name: "Sync this mode"
            onClicked: root.documents.sync()
        }
    }
}
