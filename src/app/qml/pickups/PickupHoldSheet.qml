import QtQuick
import Tarnel

// Asks why a pickup goes on hold. Hold is on only for a reason the rules accept; it closes the
// sheet at once and hands the reason over as typed. Escape cancels, Return holds.
ModalSheet {
    id: root

    required property PickupModel pickups
    property string number: ""
    property alias reason: reasonField.text

    signal cancelled()
    signal held(string reason)

    readonly property bool acceptable: pickups.acceptsReason(reasonField.text)

    sheetWidth: 420
    sheetHeight: content.implicitHeight + 40
    layerZ: 110
    onDismissed: root.cancelled()

    defaultKeys: KeyRules.AnyReturn
    onDefaultAction: if (root.acceptable) root.held(reasonField.text)

    Column {
        id: content
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 12

        ThemeText {
            width: parent.width
            text: "Hold " + root.number
            size: 16
            weight: "semibold"
            elide: Text.ElideRight
        }
        ThemeText {
            width: parent.width
            text: "A held order can't be marked picked up or fulfilled until the hold is released."
            size: 12.5
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        ThemedField {
            id: reasonField
            objectName: "holdReasonField"
            focus: true
            width: parent.width
            placeholderText: "Why it's on hold, e.g. balance due"
            font: (Theme.revision, Theme.fontOf(12.5, "", ""))
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            SecondaryButton {
                objectName: "holdCancel"
                text: "Cancel"
                small: true
                onClicked: root.cancelled()
            }
            PrimaryButton {
                objectName: "holdConfirm"
                text: "Hold"
                small: true
                enabled: root.acceptable
                onClicked: root.held(reasonField.text)
            }
        }
    }
}
