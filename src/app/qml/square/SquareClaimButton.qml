import QtQuick
import Tarnel

// "Claim Square sale…" on an open invoice or quote: opens the claim sheet for it. Disabled, with
// the reason as its help, while Square sales are unavailable or the record's customer is unknown.
Item {
    id: root

    required property SquareSalesModel sales
    required property DocumentModel documents

    // The record shown changes with the selection; the model's answers with its own changes.
    readonly property bool offered: (documents.selectedID, sales.message, sales.claimOffered(documents))
    readonly property bool usable: (documents.selectedID, sales.message, sales.isDemo, sales.claimEnabled(documents))
    readonly property string help: (documents.selectedID, sales.message, sales.claimHelp(documents))

    visible: offered
    implicitHeight: visible ? button.implicitHeight : 0
    implicitWidth: button.implicitWidth

    SecondaryButton {
        id: button
        objectName: "squareClaimButton"
        text: "Claim Square sale…"
        symbol: "creditcard"
        small: true
        enabled: root.usable
        onClicked: root.sales.openClaimFor(root.documents)
        HelpTip {
            visible: button.hovered
            text: root.help
        }
    }
    // A disabled button takes no hover; its help still shows over it.
    HoverHandler {
        id: hover
        enabled: !button.enabled
    }
    HelpTip {
        parent: button
        visible: hover.hovered
        text: root.help
    }
}
