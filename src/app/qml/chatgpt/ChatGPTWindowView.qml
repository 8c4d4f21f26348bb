import QtQuick
import QtQuick.Templates as T
import Tarnel

// The "Talk to Tarnel from Your Phone" window: the starter link as a QR code, the buttons that copy
// the starter message or open ChatGPT here, what is disclosed, the switch, the link's status and
// the requirements. Every change goes through the control model. What a larger text pushes past the
// window's foot scrolls into sight.
ThemeWindowBackground {
    id: root

    required property ChatGPTControlModel control
    // Shows "Copied" for a moment after the starter message was copied.
    property bool copied: false

    signal openSettings()

    implicitWidth: 640
    implicitHeight: column.implicitHeight + 44

    Timer {
        id: copiedTimer
        interval: 1600
        onTriggered: root.copied = false
    }

    Flickable {
        id: scroller
        objectName: "chatgptScroller"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 44
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: ThemedScrollBar {}

        FocusReveal {
            flickable: scroller
            content: column
        }

        Column {
            id: column
            x: 22
            y: 22
            width: root.width - 44
            spacing: 16

            ThemeTitle {
                objectName: "chatgptTitle"
                text: "Talk to Tarnel from your phone"
                size: 20
                weight: "regular"
            }

            // The code and the column beside it, and under that column, as close as its own lines,
            // the sign-in button.
            Column {
                width: parent.width
                spacing: 11

                Row {
                    width: parent.width
                    spacing: 20

                    Item {
                        width: 232
                        height: 232
                        QRCodeImage {
                            id: code
                            objectName: "qrCode"
                            anchors.fill: parent
                            text: root.control.link
                            visible: drawn
                            Accessible.role: Accessible.Graphic
                            Accessible.name: "QR code that opens ChatGPT with a message about Brimmoral Tarnel"
                        }
                        ThemeText {
                            anchors.fill: parent
                            visible: !code.drawn
                            textStyle: "caption"
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: "The QR code couldn't be drawn. Use Copy message or Open ChatGPT here."
                        }
                    }

                    Column {
                        width: parent.width - 232 - 20
                        // A point under the usual 12, so that the column fits the window with the sign-in button.
                        spacing: 11

                        ThemeText {
                            width: parent.width
                            size: 13
                            wrapMode: Text.Wrap
                            text: "Scan the code with your phone's camera. It opens ChatGPT with a first message; send it, then tap ChatGPT's voice button and talk: \u201Cshow me customers\u201D, \u201Cfind Maren Holloway\u201D, \u201Cadd two of the shaker base\u201D, \u201Cshow me the quote\u201D."
                        }

                        Flow {
                            width: parent.width
                            spacing: 8
                            SecondaryButton {
                                objectName: "copyMessage"
                                text: root.copied ? "Copied" : "Copy message"
                                symbol: root.copied ? "checkmark" : "doc.on.doc"
                                onClicked: {
                                    root.control.copyMessage()
                                    // A second press while "Copied" shows keeps the first moment.
                                    if (!root.copied) {
                                        root.copied = true
                                        copiedTimer.restart()
                                    }
                                }
                            }
                            SecondaryButton {
                                objectName: "openChatGPT"
                                text: "Open ChatGPT here"
                                onClicked: root.control.openChatGPT()
                            }
                        }

                        ThemeText {
                            objectName: "chatgptNotOpened"
                            width: parent.width
                            visible: text !== ""
                            textStyle: "caption"
                            color: Theme.colors.warning
                            wrapMode: Text.Wrap
                            text: root.control.notOpened
                        }

                        Column {
                            width: parent.width
                            spacing: 6
                            Repeater {
                                model: root.control.disclosure
                                ThemeText {
                                    required property string modelData
                                    width: parent.width
                                    textStyle: "caption"
                                    color: Theme.colors.secondaryText
                                    wrapMode: Text.Wrap
                                    text: modelData
                                }
                            }
                        }

                        ChatGPTSwitch {
                            objectName: "controlSwitch"
                            text: "Let ChatGPT control Tarnel"
                            checked: root.control.on
                            enabled: root.control.canSwitch
                            onToggled: root.control.setSwitch(checked)
                        }

                        ThemeText {
                            objectName: "statusLine"
                            width: parent.width
                            textStyle: "caption"
                            color: Theme.colors.secondaryText
                            wrapMode: Text.Wrap
                            text: root.control.line
                        }

                        Row {
                            objectName: "statusError"
                            width: parent.width
                            spacing: 5
                            visible: root.control.error !== ""
                            SymbolIcon {
                                name: "exclamationmark.triangle"
                                size: 11
                                color: Theme.colors.warning
                            }
                            ThemeText {
                                width: parent.width - 16
                                textStyle: "caption"
                                color: Theme.colors.warning
                                wrapMode: Text.Wrap
                                text: root.control.error
                            }
                        }
                    }
                }

                // Under the column beside the code, moved left as far as a larger text needs.
                PrimaryButton {
                    objectName: "signInButton"
                    x: Math.max(0, Math.min(code.width + 20, parent.width - implicitWidth))
                    visible: !root.control.signedIn
                    text: "Open Settings to sign in to the Planwright"
                    onClicked: root.openSettings()
                }
            }

            ThemeText {
                width: parent.width
                textStyle: "caption"
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
                text: "Needs the Brimmoral Planwright connector in Brimmoral's ChatGPT Business workspace, signed in as the same Brimmoral account as Tarnel's Planwright sign-in. When you connect it, tick Also allow Tarnel voice control on the Planwright's approval page; a connection made without it isn't allowed, so disconnect it in the Planwright (Account \u203A AI agent access) and connect again. While this is on, ChatGPT can change the search mode, search, select a result, read what the panel shows, and add, change or remove the quote's lines and choose its customer. It can't create the quote in Books, email or text, make payment links, submit sales orders, edit records, start a sync, or clear the quote; showing things can make Tarnel read from Zoho as it does when you look. ChatGPT control is off whenever Tarnel starts. ChatGPT decides whether its voice mode can use connectors; if a spoken request does nothing, type it in the chat."
            }
        }
    }
}
