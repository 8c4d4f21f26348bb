import QtQuick
import Tarnel

// The "AI assistants" group box: how to add this computer's Tarnel to outside AI assistants as an
// MCP server, with the JSON set-up shown and the three snippets copied by their buttons.
Card {
    id: root

    required property AppModel model
    // The ChatGPT connector's window exists: its button and caption are offered.
    property bool offersChatGPTWindow: false

    signal openChatGPT()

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
        spacing: 12

        Row {
            spacing: 6
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "sparkles"
                size: 14
            }
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: "headline"
                headingColor: true
                text: "AI assistants"
            }
        }

        ThemeText {
            width: parent.width
            textStyle: "caption"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "Claude Desktop, Claude Code, the ChatGPT desktop app, Codex, Cursor, and other assistants that support MCP can quote from this computer's catalog. Add Tarnel to the assistant's MCP servers:"
        }

        Rectangle {
            width: parent.width
            height: snippet.implicitHeight + 20
            radius: (Theme.cornerRevision, Theme.radius(8))
            color: (Theme.colorRevision, Theme.codeBackground())
            TextEdit {
                id: snippet
                objectName: "mcpSettings"
                x: 10
                y: 10
                width: parent.width - 20
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAnywhere
                font: (Theme.revision, Theme.fontOf(11, "", "monospaced"))
                color: Theme.colors.text
                selectionColor: Theme.colors.accent
                selectedTextColor: Theme.colors.buttonText
                text: view.jsonSetUp
            }
        }

        // The three buttons wrap onto a second line when the window is narrow.
        Flow {
            width: parent.width
            spacing: 8
            SecondaryButton {
                objectName: "copySettings"
                text: "Copy settings"
                onClicked: view.copySettings()
            }
            SecondaryButton {
                objectName: "copyClaudeCode"
                text: "Copy Claude Code command"
                onClicked: view.copyClaudeCode()
            }
            SecondaryButton {
                objectName: "copyCodex"
                text: "Copy ChatGPT and Codex settings"
                onClicked: view.copyCodex()
            }
        }

        ThemeText {
            width: parent.width
            textStyle: "caption"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "The ChatGPT desktop app and Codex share their MCP servers: paste the ChatGPT and Codex settings into ~/.codex/config.toml, or in ChatGPT choose Settings › MCP servers › Add server › STDIO and enter the same command and argument."
        }

        ThemeText {
            width: parent.width
            textStyle: "caption"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "The assistant reads the catalog Tarnel last synced (SKUs, names, descriptions, and selling prices), never your Zoho connection, customers, or stock, and can't change anything. To try it without Zoho, add --demo after --mcp."
        }

        PaneDivider {
            visible: root.offersChatGPTWindow
            vertical: false
            width: parent.width
        }

        SecondaryButton {
            objectName: "talkFromPhone"
            visible: root.offersChatGPTWindow
            text: "Talk to Tarnel from your phone…"
            onClicked: root.openChatGPT()
        }

        ThemeText {
            visible: root.offersChatGPTWindow
            width: parent.width
            textStyle: "caption"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
            text: "ChatGPT on your phone, through the Planwright's connector in Brimmoral's ChatGPT Business workspace, can search, read back and build the quote in this computer's Tarnel while you talk."
        }
    }
}
