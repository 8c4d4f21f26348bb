import QtQuick
import Tarnel

// One Square payment link of a quote: its number, amount and status, what the Planwright says
// about it, its payments and what Books is missing, and the actions its state allows.
Card {
    id: root

    required property PaymentLinksView view
    property var link: ({})

    signal cancelAsked(string linkID)
    signal closeAsked(string linkID)

    radius: 10
    implicitHeight: column.implicitHeight

    Column {
        id: column
        x: 10
        width: root.width - 20
        topPadding: 10
        bottomPadding: 10
        spacing: 6

        Item {
            width: parent.width
            implicitHeight: Math.max(titleRow.implicitHeight, statusRow.implicitHeight)
            Row {
                id: titleRow
                spacing: 8
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    objectName: "linkNumber"
                    text: root.link.number || ""
                    textFormat: Text.PlainText
                    color: Theme.colors.text
                    font: (Theme.revision, Theme.fontOf(12.5, "semibold", "monospaced"))
                }
                ThemeText {
                    text: root.link.amount || ""
                    size: 12.5
                }
            }
            Row {
                id: statusRow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Spinner {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.link.busy === true
                    size: 11
                }
                ThemeText {
                    objectName: "linkStatus"
                    text: root.link.status || ""
                    size: 11
                    color: Theme.colors.secondaryText
                }
            }
        }
        Repeater {
            model: [[root.link.combined || "", false], [root.link.waiting || "", false], [root.link.problem || "", true]]
            delegate: ThemeText {
                required property var modelData
                width: parent.width
                visible: modelData[0] !== ""
                text: modelData[0]
                size: 11
                color: modelData[1] ? Theme.colors.warning : Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
        Repeater {
            model: root.link.payments || []
            delegate: ThemeText {
                required property string modelData
                width: parent.width
                text: modelData
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
        Repeater {
            model: root.link.notInBooks || []
            delegate: ThemeText {
                required property string modelData
                width: parent.width
                text: modelData
                size: 11
                color: Theme.colors.warning
                wrapMode: Text.Wrap
            }
        }
        Repeater {
            model: [root.link.refunded || "", root.link.closedByHand || ""]
            delegate: ThemeText {
                required property string modelData
                width: parent.width
                visible: modelData !== ""
                text: modelData
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
        Flow {
            objectName: "linkActions"
            width: parent.width
            spacing: 12
            // Each button goes with its own condition; the row is never disabled as a whole.
            // qmllint disable unqualified
            Repeater {
                model: [
                    { key: "copy", label: "Copy link", symbol: "link", shown: root.link.showsCopy === true, help: "" },
                    { key: "open", label: "Open", symbol: "", shown: root.link.showsOpen === true, help: "" },
                    { key: "email", label: "Email…", symbol: "envelope", shown: root.link.showsMessage === true,
                      help: "Email this link with its retainer invoice through Zoho Books" },
                    { key: "text", label: "Text…", symbol: "message", shown: root.link.showsMessage === true,
                      help: "Text this link from your Zoho Voice number" },
                    { key: "retry", label: "Retry", symbol: "", shown: root.link.showsRetry === true,
                      help: "Have the Planwright finish making this link" },
                    { key: "check", label: "Check now", symbol: "", shown: root.link.showsCheck === true,
                      help: "Have the Planwright check Square and record any payment in Zoho Books" },
                    { key: "cancel", label: "Cancel link…", symbol: "", shown: root.link.showsCancel === true, help: "" },
                    { key: "close", label: "Close by hand…", symbol: "", shown: root.link.showsClose === true, help: "" }
                ]
                delegate: QuotePlainButton {
                    required property var modelData
                    objectName: "linkAction-" + modelData.key
                    visible: modelData.shown
                    enabled: root.view.linkActionsEnabled
                    text: modelData.label
                    symbol: modelData.symbol
                    help: modelData.help
                    color: Theme.colors.accent
                    onClicked: {
                        const id = root.link.id
                        switch (modelData.key) {
                        case "copy": root.view.copyLink(id); break
                        case "open": root.view.openLink(id); break
                        case "email": root.view.messageLink(id, "email"); break
                        case "text": root.view.messageLink(id, "text"); break
                        case "retry": root.view.retry(id); break
                        case "check": root.view.check(id); break
                        case "cancel": root.cancelAsked(id); break
                        case "close": root.closeAsked(id); break
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
