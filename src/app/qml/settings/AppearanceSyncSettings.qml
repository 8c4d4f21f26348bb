import QtQuick
import Tarnel

// Appearance sync with the signed-in Brimmoral account: the switch, what sync keeps or why it
// can't run, the sign-in notice, the question when this computer and the account disagree, the
// status line and the removal from the account. Every state and operation is the sync model's.
Column {
    id: root

    required property AppearanceSyncModel sync

    signal applyAppearance()

    property bool confirmRemove: false

    spacing: 8

    readonly property string description: {
        if (sync.isOn)
            return "Themes, the theme in use, light or dark, the schedule, and accessibility are kept with "
                    + (sync.accountEmail.length > 0 ? sync.accountEmail : "your account")
                    + " and shared with Tarnel on your other devices and the Planwright. Window sizes stay on this computer."
        if (sync.isOnForSomeoneElse)
            return "Sync was turned on for another Planwright account. Turn it on to sync with this one."
        if (sync.blocker.length > 0)
            return sync.blocker
        return "Off: these settings are kept on this computer only, also after you sign in again, until you turn sync on."
    }

    Connections {
        target: root.sync
        function onAppearanceSettled() { root.applyAppearance() }
    }

    component Caption: ThemeText {
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }

    // The notice and the question share one look: a tinted box in the desktop's accent colour.
    component Box: Rectangle {
        default property alias content: inner.data
        width: parent.width
        implicitHeight: inner.implicitHeight + 20
        radius: 8
        color: Theme.alpha(desktop.highlight, 0.1)
        SystemPalette {
            id: desktop
        }
        Column {
            id: inner
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 8
        }
    }

    ThemedCheckbox {
        objectName: "appearanceSyncToggle"
        text: "Sync with my Brimmoral account"
        checked: root.sync.isOn
        enabled: root.sync.isOn ? !root.sync.isWorking : (root.sync.blocker.length === 0 && !root.sync.isWorking)
        onToggled: {
            if (checked)
                root.sync.startTurnOn()
            else
                root.sync.turnOff()
            checked = Qt.binding(() => root.sync.isOn)
        }
    }

    Caption {
        objectName: "appearanceSyncDescription"
        text: root.description
    }

    Box {
        objectName: "appearanceSyncNotice"
        visible: root.sync.hasSignInNotice && root.sync.isOn
        ThemeText {
            width: parent.width
            wrapMode: Text.Wrap
            text: "Signing in put your Brimmoral account's appearance in use on this computer."
        }
        Row {
            spacing: 8
            PrimaryButton {
                objectName: "appearanceSyncNoticeOK"
                text: "OK"
                onClicked: root.sync.dismissSignInNotice()
            }
            SecondaryButton {
                objectName: "appearanceSyncNoticeTurnOff"
                text: "Turn off"
                onClicked: {
                    root.sync.turnOffAfterSignIn()
                    root.applyAppearance()
                }
            }
        }
        Caption {
            text: "Turn off puts back this computer's appearance and stops syncing. It stays off, also after you sign in again, until you turn it back on."
        }
    }

    Box {
        objectName: "appearanceSyncQuestion"
        visible: root.sync.hasQuestion
        ThemeText {
            objectName: "appearanceSyncPrompt"
            width: parent.width
            wrapMode: Text.Wrap
            text: root.sync.questionPrompt
        }
        Row {
            spacing: 8
            enabled: !root.sync.isWorking
            SecondaryButton {
                objectName: "appearanceSyncKeepThisComputer"
                text: "Use this computer's"
                onClicked: root.sync.startAnswer(true)
            }
            PrimaryButton {
                objectName: "appearanceSyncUseAccount"
                text: "Use my account's"
                onClicked: root.sync.startAnswer(false)
            }
        }
        Caption {
            text: "Until you choose, this computer keeps its own settings and nothing is sent."
        }
    }

    Caption {
        objectName: "appearanceSyncStatus"
        visible: root.sync.status.length > 0
        text: root.sync.status
    }

    Row {
        visible: root.sync.isOn
        spacing: 8
        SecondaryButton {
            id: removeButton
            objectName: "appearanceSyncRemove"
            visible: root.sync.canRemove
            enabled: !root.sync.isWorking
            text: "Remove from my account…"
            onClicked: root.confirmRemove = true
        }
        Spinner {
            objectName: "appearanceSyncWorking"
            visible: root.sync.isWorking
            size: 12
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    // Sits in the section without taking room; the sheet lies over the whole window.
    Item {
        width: 0
        height: 0
        ModalSheet {
            objectName: "appearanceSyncRemoveSheet"
            open: root.confirmRemove
            sheetWidth: 440
            onDismissed: root.confirmRemove = false
            // A stray key keeps it: the question comes up on the button that changes nothing.
            firstField: removeCancel
            Column {
                width: parent.width
                padding: 20
                spacing: 12
                ThemeText {
                    width: parent.width - 40
                    wrapMode: Text.Wrap
                    text: "Remove your appearance from your Brimmoral account?"
                    size: 14
                    weight: "bold"
                }
                ThemeText {
                    width: parent.width - 40
                    wrapMode: Text.Wrap
                    text: "Sync turns off. This computer, your other devices, and the Planwright keep the appearance they have now."
                    size: 12
                }
                Item {
                    width: parent.width - 40
                    implicitHeight: buttons.implicitHeight
                    Row {
                        id: buttons
                        anchors.right: parent.right
                        spacing: 8
                        SecondaryButton {
                            objectName: "appearanceSyncRemoveConfirm"
                            text: "Remove"
                            destructive: true
                            onClicked: {
                                root.confirmRemove = false
                                root.sync.startRemove()
                            }
                        }
                        SecondaryButton {
                            id: removeCancel
                            objectName: "appearanceSyncRemoveCancel"
                            text: "Cancel"
                            onClicked: root.confirmRemove = false
                        }
                    }
                }
            }
        }
    }
}
