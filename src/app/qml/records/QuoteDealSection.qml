import QtQuick
import Tarnel

// The CRM deal card of a quote in the record editor: the linked deal, the customer's deals to
// link instead, and the model's message. Every action is one of the deal model's operations.
Item {
    id: root

    required property QuoteDealModel deal

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 20

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: (Theme.colorRevision, Theme.primary(0.12))
    }

    Column {
        id: column
        x: 10
        y: 10
        width: root.width - 20
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, reopenButton.visible ? reopenButton.implicitHeight : 0)

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                ThemeText {
                    id: heading
                    size: 12
                    weight: "semibold"
                    text: "CRM deal"
                }
                Spinner {
                    objectName: "dealProgress"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.deal.isLoading || root.deal.isChanging
                    size: 12
                }
            }
            SecondaryButton {
                id: reopenButton
                objectName: "dealReopen"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.deal.needsReopen
                small: true
                text: "Reopen deal"
                onClicked: root.deal.reopen()
            }
        }

        Column {
            objectName: "dealLinked"
            visible: root.deal.hasState && root.deal.isLinked
            width: parent.width
            spacing: 3

            TextEdit {
                objectName: "dealName"
                width: parent.width
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font: (Theme.revision, Theme.fontOf(12.5, "medium", ""))
                color: Theme.colors.text
                selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
                selectedTextColor: Theme.colors.text
                text: root.deal.dealName
            }
            Row {
                spacing: 14
                TextEdit {
                    objectName: "dealNumber"
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    font: (Theme.revision, Theme.fontOf(11.5, "", ""))
                    color: Theme.colors.secondaryText
                    selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
                selectedTextColor: Theme.colors.text
                    text: "Deal ID Number: " + root.deal.dealIDNumber
                }
                ThemeText {
                    visible: root.deal.dealStage !== ""
                    size: 11.5
                    color: Theme.colors.secondaryText
                    text: root.deal.dealStage
                }
            }
            Row {
                visible: root.deal.hasDetails
                spacing: 14
                ThemeLink {
                    objectName: "dealOpenCRM"
                    visible: root.deal.crmURL !== ""
                    size: 11.5
                    text: "Open in Zoho CRM"
                    onActivated: root.deal.openCRM()
                }
                ThemeLink {
                    objectName: "dealOpenDrive"
                    visible: root.deal.driveFolderURL !== ""
                    size: 11.5
                    text: "Open Google Drive folder"
                    onActivated: root.deal.openDriveFolder()
                }
                ThemeText {
                    visible: root.deal.driveFolderURL === ""
                    size: 11.5
                    color: Theme.colors.secondaryText
                    text: "No Google Drive folder"
                }
            }
        }

        ThemeText {
            objectName: "dealNone"
            visible: root.deal.hasState && !root.deal.isLinked
            size: 12
            color: Theme.colors.secondaryText
            text: "No CRM deal is linked to this quote."
        }

        Row {
            objectName: "dealPicker"
            visible: root.deal.hasState && root.deal.crmConnected
            spacing: 8

            Dropdown {
                objectName: "dealChoice"
                anchors.verticalCenter: parent.verticalCenter
                title: "Customer's deals"
                options: root.deal.options
                selection: root.deal.choice
                enabled: root.deal.changeable && !root.deal.isChanging
                onChosen: value => root.deal.choice = value
            }
            SecondaryButton {
                objectName: "dealLink"
                anchors.verticalCenter: parent.verticalCenter
                small: true
                text: root.deal.isChanging ? "Linking…" : "Link deal"
                enabled: root.deal.canLink
                onClicked: root.deal.link()
            }
            SecondaryButton {
                id: unlinkButton
                objectName: "dealUnlink"
                anchors.verticalCenter: parent.verticalCenter
                small: true
                text: "Unlink"
                enabled: root.deal.canUnlink
                HelpTip {
                    text: "Leaves the deal in Zoho CRM; only this quote's link to it is removed."
                    visible: unlinkButton.hovered
                }
                onClicked: root.deal.unlink()
            }
        }

        ThemeText {
            objectName: "dealEmpty"
            visible: root.deal.hasState && root.deal.crmConnected && !root.deal.hasDeals
            width: parent.width
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Zoho CRM has no deals for this quote's customer, or Books doesn't link the customer to a CRM account."
        }

        ThemeText {
            objectName: "dealCRMMessage"
            visible: root.deal.hasState && !root.deal.crmConnected && root.deal.crmMessage !== ""
            width: parent.width
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: root.deal.crmMessage
        }

        TextEdit {
            objectName: "dealMessage"
            visible: root.deal.message !== ""
            width: parent.width
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font: (Theme.revision, Theme.fontOf(11.5, "", ""))
            color: Theme.colors.warning
            selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
                selectedTextColor: Theme.colors.text
            text: root.deal.message
        }

        ThemeText {
            objectName: "dealDemo"
            visible: root.deal.isDemo
            width: parent.width
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Fictional demo deals. Linking changes this computer only."
        }
    }
}
