import QtQuick
import QtQuick.Templates as T
import Tarnel

// Describe a quote: the staff type or say what the customer wants, the session drafts it, and the
// proposal waits here for review, changes, apply or discard. The sheet keeps only its two boxes'
// text and which box has the keyboard; everything else is read from the session and the dictation
// at each drawing.
ModalSheet {
    id: root

    defaultKeys: KeyRules.CtrlReturn
    onDefaultAction: root.submit()

    required property AppModel model
    required property DraftSession session
    required property Dictation dictation

    signal openSettings()

    // The description box, the change box, and the box that has the keyboard.
    property string description: ""
    property string change: ""
    property string focusBox: "description"
    // Apply was pressed: the draft it applies leaves the keys on Undo, not in the description.
    property bool applyPressed: false
    property bool keysToUndo: false

    // Read once per change of the session, shared by the conversation and the footer.
    readonly property var review: root.session.review
    readonly property bool hasReview: root.review.title !== undefined
    readonly property string drafter: root.session.drafterName
    readonly property bool drafting: root.session.isDrafting
    readonly property bool working: root.session.working !== ""
    readonly property bool canDraft: !root.drafting && !root.working && root.drafter !== ""
    readonly property var history: root.session.history
    readonly property int exchangeCount: root.history.length
    readonly property var applied: root.session.applied
    readonly property bool hasApplied: root.applied.summary !== undefined
    readonly property string appliedSummary: root.hasApplied ? root.applied.summary : ""
    readonly property string reply: root.session.reply
    readonly property bool dictating: root.dictation.isActive
    readonly property bool boxesEnabled: !root.drafting && !root.working && !root.dictating

    // Qt 6.4's qmllint frees the type of a typed string argument before it resolves a method called
    // on it, and then crashes or not as the freed memory happens to read: the methods are called on
    // a copy of the argument.
    function blank(text: string): bool { return String(text).trim() === "" }

    // Sends the box in use, as it stands, when the session can draft.
    function submit() {
        const words = root.hasReview ? root.change : root.description
        if (!root.canDraft || root.blank(words))
            return
        root.session.submit(words)
    }

    // Escape and Close: dictation stops first, then a running draft; the sheet closes only when
    // nothing runs.
    function escapeSheet() {
        if (root.dictating)
            root.dictation.cancel()
        else if (root.drafting)
            root.session.cancel()
        else if (!root.working)
            root.session.close()
    }

    // The microphone: ends a running dictation, or starts one with the words the quote suggests now.
    function toggleDictation() {
        if (root.dictating)
            root.dictation.finish()
        else
            root.dictation.start(root.session.dictationHints)
    }

    // Finished dictation joins the box in use with one space and takes the keyboard there.
    function heard(text: string) {
        const words = String(text).trim()
        if (words === "")
            return
        if (root.hasReview) {
            root.change = root.dictation.joined(root.change, words)
            root.focusBox = "change"
            footer.takeChangeFocus()
        } else {
            root.description = root.dictation.joined(root.description, words)
            root.focusBox = "description"
            descriptionBox.takeFocus()
        }
    }

    function applyDraft() {
        root.applyPressed = true
        root.session.applyDraft()
    }

    // A long quote's apply waits for the frame that shows it working: the first frame whose scene
    // was taken after the wait began.
    readonly property bool awaitsWorkingFrame: root.session.awaitsWorkingFrame
    onAwaitsWorkingFrameChanged: workingFrame.taken = false
    Connections {
        id: workingFrame
        property bool taken: false
        target: root.awaitsWorkingFrame ? root.Window.window : null
        function onAfterAnimating() { workingFrame.taken = true }
        function onFrameSwapped() {
            if (workingFrame.taken)
                root.session.workingShown()
        }
    }
    function undoDraft() { root.session.undo() }

    function scrollConversation(animated: bool) {
        // Qt.callLater is a method; this qmllint takes it for a property.
        Qt.callLater(() => {  // qmllint disable type
            const bottom = Math.max(0, conversation.contentHeight - conversation.height)
            scrollMotion.enabled = animated && !Theme.reduceMotion
            conversation.contentY = root.hasReview ? 0 : bottom
            scrollMotion.enabled = false
        })
    }

    open: root.session.isOpen
    sheetWidth: 680
    sheetHeight: 600
    onDismissed: if (!root.working) root.escapeSheet()
    onOpenChanged: {
        if (open)
            root.focusBox = root.hasReview ? "change" : "description"
        else
            root.dictation.cancel()
    }
    onHasReviewChanged: {
        root.focusBox = root.hasReview ? "change" : root.applyPressed ? "undo" : "description"
        root.keysToUndo = !root.hasReview && root.applyPressed
        root.applyPressed = false
    }
    onExchangeCountChanged: {
        if (root.exchangeCount >= 1)
            root.change = ""
        root.scrollConversation(false)
    }
    onAppliedSummaryChanged: if (root.appliedSummary !== "") root.description = ""
    onReplyChanged: root.scrollConversation(true)
    Component.onCompleted: root.focusBox = root.hasReview ? "change" : "description"
    // Dictation outlives the sheet; what it hears after the sheet went reaches no box.
    Component.onDestruction: root.dictation.cancel()

    Connections {
        target: root.dictation
        enabled: root.open
        function onFinished(text: string) { root.heard(text) }
    }

    Column {
        id: frame
        x: 22
        y: 22
        width: 680 - 44
        // A panel lower than the sheet narrows the conversation, never the note under the footer.
        height: Math.min(600, root.room) - 44
        spacing: 12

        Item {
            id: heading
            width: parent.width
            // Who drafts keeps the title's line while both fit; a larger text gives it the line
            // under the title.
            readonly property bool stacked: drafterLabel.visible
                                            && title.implicitWidth + 16 + drafterLabel.implicitWidth > width
            implicitHeight: stacked ? title.implicitHeight + 4 + drafterLabel.implicitHeight
                                    : Math.max(title.implicitHeight, drafterLabel.implicitHeight)
            ThemeText {
                id: title
                y: heading.stacked ? 0 : (heading.height - height) / 2
                text: "Describe a quote"
                size: 20
                weight: "semibold"
            }
            Row {
                id: drafterLabel
                objectName: "drafterLabel"
                x: heading.stacked ? 0 : heading.width - width
                y: heading.stacked ? title.height + 4 : (heading.height - height) / 2
                visible: root.drafter !== ""
                spacing: 5
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "sparkles"
                    size: 12
                    color: Theme.colors.secondaryText
                }
                ThemeText {
                    objectName: "drafterText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.drafter === "The demo" ? "Demo drafting \u00B7 nothing changes until you apply"
                                                      : root.drafter + " drafts \u00B7 nothing changes until you apply"
                    size: 11
                    color: Theme.colors.secondaryText
                }
            }
        }

        Rectangle {
            id: setupBanner
            objectName: "setupBanner"
            width: parent.width
            visible: root.drafter === ""
            implicitHeight: Math.max(setupText.implicitHeight, openSettingsButton.implicitHeight) + 16
            radius: (Theme.cornerRevision, Theme.radius(8))
            color: Theme.alpha(Theme.colors.secondaryText, 0.08)
            SymbolIcon {
                id: setupSymbol
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                name: "sparkles"
                size: 14
                color: Theme.colors.warning
            }
            ThemeText {
                id: setupText
                x: setupSymbol.x + setupSymbol.width + 8
                anchors.verticalCenter: parent.verticalCenter
                width: openSettingsButton.x - x - 8
                text: root.session.setup
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            SecondaryButton {
                id: openSettingsButton
                objectName: "openSettings"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                small: true
                text: "Open Settings"
                onClicked: root.openSettings()
            }
        }

        Flickable {
            id: conversation
            objectName: "conversation"
            width: parent.width
            height: frame.height - heading.height - (setupBanner.visible ? setupBanner.height + 12 : 0)
                    - (dictationBar.visible ? dictationBar.height + 12 : 0)
                    - footer.height - privacy.height - 36
            clip: true
            contentWidth: width
            contentHeight: talk.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            Behavior on contentY {
                id: scrollMotion
                enabled: false
                NumberAnimation { duration: (Theme.revision, Theme.motion(250)); easing.type: Easing.OutQuad }
            }

            T.ScrollBar.vertical: T.ScrollBar {
                id: bar
                policy: T.ScrollBar.AlwaysOn
                visible: conversation.contentHeight > conversation.height
                padding: 1
                contentItem: Rectangle {
                    implicitWidth: 4
                    radius: 2
                    color: (Theme.colorRevision, Theme.primary(0.28))
                    opacity: bar.active ? 1 : 0.6
                }
            }

            Column {
                id: talk
                width: conversation.width - 8
                spacing: 12

                Column {
                    objectName: "describing"
                    width: parent.width
                    visible: !root.hasReview
                    spacing: 8
                    ThemeText {
                        id: introduction
                        objectName: "introduction"
                        width: parent.width
                        text: "Say who it's for and describe the job in your own words: the room and its size, the cabinets, assembled or RTA, any discount and fees. "
                              + (root.drafter !== "" ? root.drafter : "Brimmoral's AI")
                              + " drafts changes from the catalog for you to check."
                        size: 12
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                    }
                    DescribeWordsBox {
                        id: descriptionBox
                        objectName: "descriptionBox"
                        width: parent.width
                        // The room the sheet has while nothing else shows under the box; a draft
                        // under way takes its rows' room back.
                        height: root.drafting || root.working || root.reply !== ""
                                ? 150 : Math.max(150, conversation.height - introduction.height - parent.spacing)
                        enabled: root.boxesEnabled
                        text: root.description
                        label: "The quote, in your words"
                        placeholder: root.session.example
                        wanted: root.open && root.focusBox === "description"
                        onEdited: text => root.description = text
                        onFocused: root.focusBox = "description"
                    }
                }

                Column {
                    objectName: "exchanges"
                    width: parent.width
                    visible: root.hasReview
                    spacing: 8
                    Repeater {
                        model: root.history.slice(-4)
                        delegate: Column {
                            id: exchange
                            objectName: "exchange"
                            required property var modelData
                            width: talk.width // qmllint disable unqualified
                            spacing: 3
                            ThemeText {
                                width: parent.width
                                text: exchange.modelData.said
                                size: 12
                                weight: "medium"
                                wrapMode: Text.Wrap
                            }
                            ThemeText {
                                width: parent.width
                                text: exchange.modelData.reply
                                size: 11
                                color: Theme.colors.secondaryText
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }

                DraftingRow {
                    objectName: "draftingRow"
                    width: parent.width
                    visible: root.drafting
                    model: root.model
                    session: root.session
                }
                Loader {
                    width: parent.width
                    active: root.drafting && root.session.streamedLines.length > 0
                    visible: active
                    sourceComponent: StreamedLinesCard {
                        objectName: "streamedCard"
                        width: talk.width // qmllint disable unqualified
                        lines: root.session.streamedLines // qmllint disable unqualified
                    }
                }

                Row {
                    objectName: "workingRow"
                    visible: root.working
                    spacing: 8
                    Spinner {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 14
                    }
                    ThemeText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.session.working
                        size: 12
                        color: Theme.colors.secondaryText
                    }
                }

                ThemeText {
                    objectName: "reply"
                    width: parent.width
                    visible: root.reply !== "" && !(root.hasReview && root.exchangeCount > 0
                                                     && root.history[root.exchangeCount - 1].reply === root.reply)
                    text: root.reply
                    size: 12
                    color: root.session.failed ? Theme.colors.danger : Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }

                Loader {
                    width: parent.width
                    active: root.hasReview
                    visible: active
                    sourceComponent: DescribeReviewCard {
                        objectName: "reviewCard"
                        width: talk.width // qmllint disable unqualified
                        review: root.review // qmllint disable unqualified
                        session: root.session // qmllint disable unqualified
                        onOpenSettings: root.openSettings() // qmllint disable unqualified
                    }
                }

                AppliedDraftRow {
                    objectName: "appliedRow"
                    width: parent.width
                    visible: !root.hasReview && (root.hasApplied || root.session.canUndo)
                    session: root.session
                    wanted: root.open && root.keysToUndo
                    onTookKeys: root.keysToUndo = false
                    onUndo: root.undoDraft()
                }
            }
        }

        DictationBar {
            id: dictationBar
            objectName: "dictationBar"
            width: parent.width
            visible: root.dictating || dictationBar.shows
            dictation: root.dictation
        }

        DescribeFooter {
            id: footer
            objectName: "footer"
            width: parent.width
            session: root.session
            review: root.review
            dictation: root.dictation
            hasReview: root.hasReview
            canDraft: root.canDraft
            description: root.description
            change: root.change
            changeEnabled: root.boxesEnabled
            changeWanted: root.open && root.focusBox === "change"
            onSubmitted: root.submit()
            onEscaped: root.escapeSheet()
            onApplied: root.applyDraft()
            onChangeEdited: text => root.change = text
            onChangeFocused: root.focusBox = "change"
            onDictationToggled: root.toggleDictation()
        }

        ThemeText {
            id: privacy
            objectName: "privacyNote"
            width: parent.width
            text: (root.session.sent !== "" ? root.session.sent + " " : "")
                  + "Dictated speech is recognized on this computer and never sent; Tarnel keeps no recording."
            size: 10.5
            color: Theme.colors.faintText
            wrapMode: Text.Wrap
        }
    }
}
