import QtQuick
import QtQuick.Templates as T
import Tarnel

// The list column of the Customers mode: the header with the "Inactive" checkbox, the matching
// customers (or the empty state) and the count line with the directory's sync button.
Item {
    id: root

    required property CustomerModel customers
    property string quoteCustomerID: ""
    property bool demo: false
    // The other modes in which the query reads as a document number, as `PanelLabels.modes` lists them.
    property var numberModes: []

    signal showSettings()
    signal searchNumber(string mode)

    readonly property var rows: customers.results
    readonly property int shown: rows.length

    Item {
        id: header
        width: parent.width
        height: Math.max(label.implicitHeight, inactiveBox.implicitHeight) + 26

        SectionLabel {
            id: label
            objectName: "listLabel"
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            label: root.customers.query === "" ? "Customers" : "Matches"
        }
        ThemedCheckbox {
            id: inactiveBox
            objectName: "inactiveCheckbox"
            anchors.right: parent.right
            anchors.rightMargin: 18
            anchors.verticalCenter: parent.verticalCenter
            text: "Inactive"
            font.pixelSize: 11
            checked: root.customers.includeInactive
            onToggled: root.customers.includeInactive = checked
        }
    }

    ListView {
        id: list
        objectName: "customerList"
        anchors.top: header.bottom
        anchors.bottom: countBar.top
        width: parent.width
        visible: root.shown > 0
        clip: true
        model: root.rows
        spacing: 4
        leftMargin: 9
        rightMargin: 9
        bottomMargin: 12
        boundsBehavior: Flickable.StopAtBounds
        // The selection the list last scrolled to.
        property string lastCentred: ""
        delegate: CustomerRow {
            required property var modelData
            objectName: "customer-" + modelData.id
            width: ListView.view.width - 18
            customer: modelData
            // The delegate reads its view's root by id, as QML allows; this qmllint flags any such read.
            selected: modelData.id === root.customers.selectedID  // qmllint disable unqualified
            marked: modelData.id === root.quoteCustomerID  // qmllint disable unqualified
            onClicked: root.customers.selectID(modelData.id)  // qmllint disable unqualified
        }

        NumberAnimation {
            id: scroll
            target: list
            property: "contentY"
            duration: (Theme.revision, Theme.motion(120))
            easing.type: Easing.OutQuad
        }
        function centre(customerID) {
            let index = -1
            for (let row = 0; row < root.rows.length; ++row) {
                if (root.rows[row].id === customerID) { index = row; break }
            }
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

        T.ScrollBar.vertical: ThemedScrollBar {}
    }

    Connections {
        target: root.customers
        function onSelectionChanged() {
            // Only a new selection scrolls; clearing it leaves the list where it is.
            const id = root.customers.selectedID
            if (id !== "" && id !== list.lastCentred) {
                list.lastCentred = id
                // Qt.callLater is a method; this qmllint takes it for a property.
                Qt.callLater(list.centre, id)  // qmllint disable type
            }
            if (id === "") list.lastCentred = ""
        }
    }
    Component.onCompleted: list.lastCentred = root.customers.selectedID

    Column {
        id: emptyState
        objectName: "emptyState"
        anchors.top: header.bottom
        anchors.bottom: countBar.top
        width: parent.width
        visible: root.shown === 0
        padding: 22
        topPadding: Math.max(22, (height - emptyBody.implicitHeight) / 2.4)

        Column {
            id: emptyBody
            width: parent.width - 44
            spacing: 12
            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "person.crop.circle.badge.magnifyingglass"
                size: 28
                color: Theme.colors.secondaryText
            }
            ThemeText {
                objectName: "emptyHeading"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.customers.isSyncing ? "Loading customers\u2026"
                    : (root.customers.needsAccess ? "Enable customer search" : "No matching customers")
                textStyle: "headline"
                headingColor: true
            }
            ThemeText {
                objectName: "emptyExplanation"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.customers.hasDirectory ? "Try part of a name, email, or phone number."
                                                  : "Load your customer directory to start searching."
                textStyle: "callout"
                color: Theme.colors.secondaryText
            }
            NumberElsewhere {
                objectName: "numberElsewhere"
                anchors.horizontalCenter: parent.horizontalCenter
                modes: root.numberModes
                text: root.customers.query
                onSearch: mode => root.searchNumber(mode)
            }
            SecondaryButton {
                objectName: "openSettingsButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.customers.needsAccess
                text: "Open connection settings"
                onClicked: root.showSettings()
            }
            SecondaryButton {
                objectName: "syncCustomersButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !root.customers.needsAccess && !root.customers.isSyncing
                enabled: !root.demo
                text: "Sync customers"
                onClicked: root.customers.sync()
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
            text: root.customers.countLine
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
            enabled: !root.customers.isSyncing && !root.demo
            help: "Sync customers \u00B7 " + PanelLabels.key("⌘⇧R")
            Accessible.name: "Sync customers"
            onClicked: root.customers.sync()
        }
    }
}
