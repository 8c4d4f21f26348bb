import QtQuick
import Tarnel

// The Planwright designs behind the selected quote: made for it, naming it, or of its customer,
// each with "Open design"; why they can't be listed, with Settings; and a failed read's notice.
// Read when shown and again when the quote's reference or customer changes.
Column {
    id: root

    required property AppModel model
    required property DocumentModel documents

    signal showSettings()

    spacing: 8

    LinkedDesignsView {
        id: designs
        model: root.model
        documents: root.documents
    }

    PaneDivider { vertical: false; width: parent.width }

    Item {
        width: parent.width
        implicitHeight: Math.max(header.implicitHeight, refreshButton.implicitHeight)
        SectionLabel {
            id: header
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            label: "Planwright"
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                visible: designs.loading
                size: 12
            }
            SecondaryButton {
                id: refreshButton
                objectName: "designsRefreshButton"
                visible: designs.showsRefresh
                enabled: !designs.loading
                text: "Refresh"
                small: true
                onClicked: designs.refresh()
                HelpTip { text: "Read this quote's designs from the Planwright"; visible: refreshButton.hovered }
            }
        }
    }

    Item {
        objectName: "designsMessage"
        width: parent.width
        visible: designs.message !== ""
        implicitHeight: Math.max(messageText.implicitHeight, settingsButton.implicitHeight)
        ThemeText {
            id: messageText
            anchors.left: parent.left
            anchors.right: settingsButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: designs.message
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        SecondaryButton {
            id: settingsButton
            objectName: "designsSettingsButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "Settings"
            small: true
            onClicked: root.showSettings()
        }
    }

    ThemeText {
        objectName: "designsEmpty"
        width: parent.width
        visible: designs.isRead && designs.rows.length === 0
        text: "No designs you can open are linked to this quote or its customer."
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    Repeater {
        model: designs.rows
        delegate: Item {
            id: designRow
            required property var modelData
            objectName: "designRow"
            width: root.width  // qmllint disable unqualified
            implicitHeight: Math.max(designTexts.implicitHeight, openButton.implicitHeight)
            Column {
                id: designTexts
                anchors.left: parent.left
                anchors.right: openButton.left
                anchors.rightMargin: 8
                spacing: 2
                ThemeText {
                    width: parent.width
                    text: designRow.modelData.name
                    size: 12
                    weight: "medium"
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                }
                ThemeText {
                    width: parent.width
                    visible: text !== ""
                    text: designRow.modelData.details
                    size: 11
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
            SecondaryButton {
                id: openButton
                objectName: "openDesignButton"
                anchors.right: parent.right
                anchors.top: parent.top
                text: "Open design"
                symbol: "arrow.up.right.square"
                small: true
                onClicked: designs.open(designRow.modelData.id)  // qmllint disable unqualified
                HelpTip { text: "Open this design in the Planwright"; visible: openButton.hovered }
            }
        }
    }

    ThemeText {
        objectName: "designsNotice"
        width: parent.width
        visible: text !== ""
        text: designs.notice
        size: 11
        color: Theme.colors.warning
        wrapMode: Text.Wrap
    }
}
