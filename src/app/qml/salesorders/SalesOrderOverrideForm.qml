import QtQuick
import Tarnel

// Lets someone in the override group let the order go ahead past an error, with a reason. The
// field keeps the reason's first 500 characters; "Override" waits for a valid reason and for no
// request of the quote to run, and the model sends the reason normalized.
Column {
    id: root

    required property SalesOrderChecks checks
    required property var item

    property string reason: ""
    readonly property bool canOverride: !checks.busy && SalesOrderRules.isValidReason(reason)

    spacing: 8

    TextBox {
        width: root.width
        // 2 to 5 lines; beyond 5 it scrolls inside.
        leastHeight: linesTall(2)
        mostHeight: linesTall(5)

        ThemedEditor {
            id: field
            objectName: "overrideReason"
            font: (Theme.revision, Theme.fontOf(12, "", ""))
            placeholderText: "Why it can go ahead anyway"
            Accessible.name: "Reason for overriding " + root.item.title
            onTextChanged: {
                const kept = SalesOrderRules.keptReason(field.text)
                if (kept !== field.text) {
                    const at = Math.min(field.cursorPosition, kept.length)
                    field.text = kept
                    field.cursorPosition = at
                }
                root.reason = kept
            }
        }
    }
    Row {
        spacing: 10
        width: root.width
        PrimaryButton {
            id: overrideButton
            objectName: "overrideButton"
            anchors.verticalCenter: parent.verticalCenter
            small: true
            text: "Override"
            enabled: root.canOverride
            Accessible.name: "Override " + root.item.title
            onClicked: root.checks.override(root.item.id, root.reason)
            HelpTip {
                visible: overrideButton.hovered
                text: "Lets the order go ahead without this, with your reason"
            }
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - overrideButton.width - parent.spacing
            size: 11.5
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Your name and the reason are saved in the sales order's notes."
        }
    }
}
