import QtQuick
import Tarnel

// The "AI" group box: what Paste a list and Describe a quote get from Brimmoral's AI, whether it
// answers now, and exactly what is sent to it. Nothing in it can be chosen.
Card {
    id: root

    required property AppModel model

    implicitHeight: column.implicitHeight + 24

    AssistantsView {
        id: view
        model: root.model
    }

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 10

        Row {
            spacing: 6
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "list.bullet.clipboard"
                size: 14
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "headline"
                headingColor: true
                text: "AI"
            }
        }

        ThemeText {
            width: parent.width
            textStyle: "caption"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "When Paste a list can't settle some lines, or you give it a picture of a list, " + view.assistantName
                  + " can read them for you to check before adding, and Describe a quote drafts with it. Tarnel's AI comes from Brimmoral's Planwright, through your Brimmoral sign-in: there's no API key to add."
        }

        ThemeText {
            objectName: "aiStatus"
            width: parent.width
            textStyle: "callout"
            color: view.available ? Theme.colors.text : Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: view.status
        }

        ThemeText {
            width: parent.width
            textStyle: "caption"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Only the text of the lines you ask about and the line after each (with the prices, phone numbers, and email addresses Tarnel recognizes taken out), the list's matched SKUs, and the catalog's SKUs and names are sent; never catalog prices, the quote's customer, or anything else from Zoho. A name written in a line is sent with it. A picture of a list you ask it to read is sent whole, with the catalog's SKUs. The Planwright sends it to the model it uses (Anthropic's Claude or OpenAI's GPT) on Brimmoral's account, and keeps none of it."
        }
    }
}
