pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Tarnel

// The help window: the searchable topic list on the left, the selected topic on the right. Every
// thing it shows is the help model's; its only state is where the keyboard focus is.
ThemeWindowBackground {
    id: root

    required property HelpModel help

    // "Take the tour": the shell hides this window and runs the tour over the search panel.
    signal startTour()

    readonly property color accent: Theme.colors.accent
    // Group headings only while no search is typed (spaces and tabs are no search).
    readonly property bool grouped: help.query.replace(/[ \t]/g, "") === ""

    implicitWidth: 820
    implicitHeight: 560

    // With its whole text selected: typing starts a new search, → or End keeps the last one.
    function focusSearch(): void {
        searchField.forceActiveFocus()
        searchField.selectAll()
    }

    // Scrolls the topic at `index` whole into sight, with the list's margin clear above the footer
    // rather than flush against it (where a fraction of a point runs under the footer's rule).
    function reveal(index: int): void {
        topicList.positionViewAtIndex(index, ListView.Contain)
        const entry = topicList.itemAtIndex(index)
        if (!entry) return
        if (entry.y < topicList.contentY) topicList.contentY = entry.y
        const end = topicList.originY + topicList.contentHeight + topicList.bottomMargin - topicList.height
        const clear = entry.y + entry.height + topicList.bottomMargin - topicList.height
        if (topicList.contentY < clear) topicList.contentY = Math.min(clear, Math.max(end, topicList.contentY))
    }

    Component.onCompleted: focusSearch()
    Connections {
        target: root.help
        function onFocusRequestChanged(): void {
            root.focusSearch()
        }
        function onSelectedIDChanged(): void {
            detailScroll.contentY = 0
            if (root.help.selectedIndex >= 0) root.reveal(root.help.selectedIndex)
        }
    }

    Row {
        anchors.fill: parent

        // The topics.
        ThemeGround {
            id: sidebar
            objectName: "helpSidebar"
            ground: "list"
            width: 280
            height: parent.height

            Card {
                id: searchCard
                x: 14
                y: 14
                width: parent.width - 28
                height: 40
                radius: 10

                Item {
                    anchors.fill: parent
                    SymbolIcon {
                        id: glass
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        name: "magnifyingglass"
                        size: 15
                        color: root.accent
                    }
                    ThemeSearchField {
                        id: searchField
                        objectName: "helpSearchField"
                        anchors.left: glass.right
                        anchors.leftMargin: 8
                        anchors.right: clearButton.visible ? clearButton.left : parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        font: (Theme.revision, Theme.fontOf(15, "regular", ""))
                        placeholderText: "Search help"
                        text: root.help.query
                        onTextEdited: root.help.query = text
                        Accessible.name: "Search help topics"
                    }
                    T.AbstractButton {
                        id: clearButton
                        objectName: "helpClearButton"
                        visible: root.help.query !== ""
                        focusPolicy: Qt.TabFocus
                        width: 22
                        height: 22
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        onClicked: root.help.clearQuery()
                        Accessible.role: Accessible.Button
                        Accessible.name: "Clear search"
                        contentItem: SymbolIcon {  // qmllint disable deferred-property-id
                            name: "xmark.circle.fill"
                            size: 15
                            color: Theme.colors.secondaryText
                        }
                        FocusRing { control: clearButton }
                    }
                }
            }

            ListView {
                id: topicList
                objectName: "helpTopicList"
                visible: root.help.results.length > 0
                x: 9
                y: searchCard.y + searchCard.height + 14
                width: parent.width - 18
                height: footerRule.y - y
                clip: true
                spacing: 4
                model: root.help.results.length
                boundsBehavior: Flickable.StopAtBounds
                T.ScrollBar.vertical: ThemedScrollBar {}
                bottomMargin: 12

                delegate: Column {
                    id: entry
                    required property int index
                    readonly property helpTopicRow topic: root.help.results[index]
                    readonly property bool isSelected: topic.id === root.help.selectedID
                    readonly property bool headed: root.grouped && topic.heading !== ""
                    width: topicList.width

                    Item {
                        visible: entry.headed
                        width: parent.width
                        height: visible ? headingLabel.implicitHeight + (entry.index === 0 ? 2 : 14) + 2 : 0
                        SectionLabel {
                            id: headingLabel
                            x: 10
                            y: entry.index === 0 ? 2 : 14
                            label: entry.topic.heading
                            color: Theme.colors.secondaryText
                        }
                    }

                    T.AbstractButton {
                        id: topicRow
                        objectName: "helpTopic_" + entry.topic.id
                        width: parent.width
                        focusPolicy: Qt.TabFocus
                        hoverEnabled: true
                        implicitHeight: rowContent.implicitHeight + 2 * (Theme.revision, Theme.spacing(10))
                        onClicked: root.help.select(entry.topic.id)
                        Accessible.role: Accessible.ListItem
                        Accessible.name: entry.topic.title
                        Accessible.selectable: true
                        Accessible.selected: entry.isSelected
                        background: SelectableRow {
                            selected: entry.isSelected
                            accent: root.accent
                        }
                        contentItem: Item {  // qmllint disable deferred-property-id
                            Row {
                                id: rowContent
                                x: 10
                                y: (Theme.revision, Theme.spacing(10))
                                width: parent.width - 20
                                spacing: 10
                                Item {
                                    width: 22
                                    height: 18
                                    SymbolIcon {
                                        y: 1
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        name: entry.topic.symbol
                                        size: 16
                                        color: root.accent
                                    }
                                }
                                Column {
                                    width: parent.width - 32
                                    spacing: 3
                                    // The whole title, on as many lines as it needs: only the summary is cut short.
                                    ThemeText {
                                        objectName: "helpRowTitle"
                                        width: parent.width
                                        text: entry.topic.title
                                        size: 13
                                        weight: "semibold"
                                        wrapMode: Text.Wrap
                                    }
                                    ThemeText {
                                        width: parent.width
                                        text: entry.topic.summary
                                        size: 11.5
                                        // The text tone: on the selection, hover and glow washes the secondary tone reads under 4.5:1.
                                        color: Theme.colors.text
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                        }
                        FocusRing { control: topicRow }
                    }
                }
            }

            // No topic matches.
            Column {
                objectName: "helpEmptyState"
                visible: root.help.results.length === 0
                x: 24
                width: parent.width - 48
                anchors.verticalCenter: topicList.verticalCenter
                spacing: 10
                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "questionmark.circle"
                    size: 26
                    color: Theme.colors.secondaryText
                }
                ThemeText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "No matching topics"
                    textStyle: "headline"
                    headingColor: true
                }
                ThemeText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Try a shorter word, such as “quote” or “sync.”"
                    textStyle: "callout"
                    color: Theme.colors.secondaryText
                }
            }

            Rectangle {
                id: footerRule
                y: footer.y - 1
                width: parent.width
                height: 1
                color: (Theme.colorRevision, Theme.primary(0.1))
            }
            Item {
                id: footer
                objectName: "helpFooter"
                width: parent.width
                height: Math.max(browseHint.implicitHeight, tourButton.implicitHeight) + 24
                anchors.bottom: parent.bottom
                T.AbstractButton {
                    id: tourButton
                    objectName: "helpTourButton"
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    focusPolicy: Qt.TabFocus
                    hoverEnabled: true
                    text: "Take the tour"
                    implicitWidth: tourLabel.implicitWidth + 4
                    implicitHeight: tourLabel.implicitHeight + 4
                    onClicked: root.startTour()
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    contentItem: Item {  // qmllint disable deferred-property-id
                        Row {
                            id: tourLabel
                            anchors.centerIn: parent
                            spacing: 5
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "play.circle"
                                size: 12
                                color: Theme.colors.secondaryText
                            }
                            ThemeText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: tourButton.text
                                size: 11
                                color: Theme.colors.secondaryText
                                underline: tourButton.hovered
                            }
                        }
                    }
                    background: null
                    FocusRing { control: tourButton }
                }
                KeyHint {
                    id: browseHint
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    keys: "↑↓"
                    label: "Browse"
                    labelSize: 11
                    labelColor: Theme.colors.secondaryText
                }
            }
        }

        PaneDivider {
            height: parent.height
        }

        // The selected topic.
        ThemeGround {
            id: detail
            objectName: "helpDetail"
            ground: "surface"
            width: parent.width - sidebar.width - 1
            height: parent.height

            Flickable {
                id: detailScroll
                objectName: "helpDetailScroll"
                visible: root.help.hasSelected
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: reading.implicitHeight + 52
                boundsBehavior: Flickable.StopAtBounds
                T.ScrollBar.vertical: ThemedScrollBar {}

                Column {
                    id: reading
                    x: 26
                    y: 26
                    width: Math.min(680, detailScroll.width - 52)
                    spacing: 16

                    Row {
                        spacing: 12
                        Item {
                            width: 40
                            height: 40
                            anchors.verticalCenter: parent.verticalCenter
                            Rectangle {
                                anchors.fill: parent
                                radius: (Theme.cornerRevision, Theme.radius(10))
                                color: Theme.alpha(root.accent, 0.11)
                            }
                            SymbolIcon {
                                anchors.centerIn: parent
                                name: root.help.selected.symbol
                                size: 21
                                color: root.accent
                            }
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 3
                            ThemeTitle {
                                objectName: "helpTopicTitle"
                                width: reading.width - 52
                                text: root.help.selected.title
                                size: 21
                                wraps: true
                            }
                            ThemeText {
                                width: reading.width - 52
                                text: root.help.selected.summary
                                size: 12.5
                                color: Theme.colors.secondaryText
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                    HelpBody {
                        objectName: "helpBody"
                        width: parent.width
                        blocks: root.help.selected.blocks
                        accent: root.accent
                    }
                    Column {
                        objectName: "helpShortcuts"
                        visible: root.help.selected.shortcuts.length > 0
                        width: parent.width
                        topPadding: 4
                        spacing: 10
                        SectionLabel {
                            label: "Shortcuts"
                            color: Theme.colors.secondaryText
                        }
                        ShortcutTable {
                            width: parent.width
                            shortcuts: root.help.selected.shortcuts
                        }
                    }
                }
            }

            // No topic to show.
            Column {
                objectName: "helpPlaceholder"
                visible: !root.help.hasSelected
                anchors.centerIn: parent
                spacing: 12
                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "book"
                    size: 36
                    color: Theme.colors.secondaryText
                }
                ThemeText {
                    text: "Choose a topic to read it"
                    textStyle: "callout"
                    color: Theme.colors.secondaryText
                }
            }
        }
    }
}
