import QtQuick
import QtQuick.Templates as T
import Tarnel

// "Sales orders": every paid quote on its way to a Books sales order, under four tiles that count
// them by stage, with a field that opens any quote by its number; a row or a found quote turns the
// sheet into that quote's run view, and "← All quotes" goes back. Open while the model says so;
// Done and Escape close it, Settings closes it and opens the settings window. The title stays in
// sight; only the content scrolls, and the list makes only the rows in sight.
ModalSheet {
    id: root

    required property SalesOrderModel orders
    required property bool isDemo

    signal showSettings()

    // The quote number typed into the find field; kept while the sheet lives.
    property string number: ""

    readonly property int revision: orders.revision
    readonly property bool unavailable: orders.message !== ""
    readonly property string quote: orders.pipelineQuote
    readonly property bool showsQuote: !unavailable && quote !== ""
    readonly property bool showsList: !unavailable && quote === ""
    readonly property string findBusy: (revision, orders.busyText("find"))
    readonly property string findNotice: (revision, orders.noticeText("find"))
    readonly property bool canFind: findBusy === "" && number.replace(/^[ \t]+|[ \t]+$/g, "") !== ""

    open: orders.pipelineShown
    sheetWidth: 720
    sheetHeight: Math.max(520, Math.min(640, room))
    onDismissed: orders.closePipeline()

    function find() {
        root.orders.findQuote(root.number)
    }

    component Warning: SquareNoticeLine {
        font: (Theme.revision, Theme.fontOf(12.5, "", ""))
    }

    Column {
        id: column
        objectName: "pipelineColumn"
        x: 22
        y: 22
        width: parent.width - 44
        height: parent.height - 44
        spacing: 14

        Item {
            width: parent.width
            implicitHeight: Math.max(title.implicitHeight, doneButton.implicitHeight)
            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                QuotePlainButton {
                    objectName: "pipelineBack"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.quote !== ""
                    text: "\u2190 All quotes"
                    size: 12.5
                    color: Theme.colors.text
                    onClicked: root.orders.backToPipeline()
                }
                ThemeText {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Sales orders"
                    size: 20
                    weight: "semibold"
                }
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Spinner {
                    objectName: "pipelineSpinner"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.quote === "" && root.orders.loadingPipeline
                    size: 14
                }
                SecondaryButton {
                    objectName: "pipelineRefresh"
                    visible: root.quote === ""
                    text: "Refresh"
                    small: true
                    enabled: !root.orders.loadingPipeline
                    onClicked: root.orders.loadPipeline()
                }
                PrimaryButton {
                    id: doneButton
                    objectName: "pipelineDone"
                    text: "Done"
                    small: true
                    onClicked: root.orders.closePipeline()
                }
            }
        }

        // Why sales orders can't be made, alone.
        Row {
            objectName: "pipelineMessage"
            width: parent.width
            spacing: 8
            visible: root.unavailable
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (settingsButton.visible ? settingsButton.width + 8 : 0)
                text: root.orders.message
                size: 12.5
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
            SecondaryButton {
                id: settingsButton
                objectName: "pipelineSettings"
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.isDemo && !root.orders.isPreview
                text: "Settings"
                small: true
                onClicked: {
                    root.orders.closePipeline()
                    root.showSettings()
                }
            }
        }

        // One quote: its run view, the failure of its request, or the wait for it.
        Flickable {
            id: quoteScroll
            objectName: "pipelineQuoteView"
            width: parent.width
            height: Math.max(0, column.height - y)
            visible: root.showsQuote
            clip: true
            contentWidth: width
            contentHeight: quoteColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }
            Column {
                id: quoteColumn
                width: quoteScroll.width - 4 - 12
                Loader {
                    objectName: "pipelineRunSlot"
                    width: parent.width
                    active: root.showsQuote && (root.revision, root.orders.hasView(root.quote))
                    visible: active
                    sourceComponent: SalesOrderRunView {
                        orders: root.orders // qmllint disable unqualified
                        estimateID: root.quote // qmllint disable unqualified
                        backdrop: Theme.colors.elevated
                    }
                }
                Warning {
                    objectName: "pipelineQuoteNotice"
                    width: parent.width
                    visible: !(root.revision, root.orders.hasView(root.quote)) && text !== ""
                    text: (root.revision, root.orders.noticeText(root.quote))
                }
                Row {
                    objectName: "pipelineQuoteWait"
                    spacing: 8
                    visible: !(root.revision, root.orders.hasView(root.quote))
                             && (root.revision, root.orders.noticeText(root.quote)) === ""
                    Spinner {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 12
                    }
                    ThemeText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: (root.revision, root.orders.busyText(root.quote)) || "Checking the quote\u2026"
                        size: 12.5
                        color: Theme.colors.secondaryText
                    }
                }
            }
        }

        // The list: tiles, the find row, the notices and one row per paid quote.
        ListView {
            id: list
            objectName: "pipelineList"
            width: parent.width
            height: Math.max(0, column.height - y)
            visible: root.showsList
            clip: true
            spacing: 4
            boundsBehavior: Flickable.StopAtBounds
            model: root.orders.hasPipeline ? root.orders.rows : null
            T.ScrollBar.vertical: ThemedScrollBar { policy: T.ScrollBar.AlwaysOn }
            // The delegates read the view's ids, which the linter does not follow into them.
            // qmllint disable unqualified
            header: Column {
                width: list.width - 4 - 12
                bottomPadding: 12
                spacing: 12
                Row {
                    objectName: "pipelineTiles"
                    width: parent.width
                    spacing: 8
                    visible: root.orders.hasPipeline
                    Repeater {
                        model: root.orders.tiles
                        delegate: Card {
                            id: tile
                            required property salesOrderPipelineTile modelData
                            readonly property color toneColor: LevelColors.tone(modelData.tone)
                            width: (parent.width - 3 * 8) / 4
                            implicitHeight: tileColumn.implicitHeight + 24
                            radius: 10
                            tint: Theme.alpha(toneColor, 0.09)
                            Accessible.name: modelData.label + ": " + modelData.count
                            Column {
                                id: tileColumn
                                x: 12
                                y: 12
                                width: parent.width - 24
                                spacing: 2
                                ThemeText {
                                    text: String(tile.modelData.count)
                                    size: 26
                                    weight: "semibold"
                                    color: tile.toneColor
                                }
                                ThemeText {
                                    width: parent.width
                                    text: tile.modelData.label
                                    size: 11.5
                                    color: (Theme.colorRevision, Theme.primary(0.7)) // secondary, kept readable on the tile's fill
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
                Item {
                    width: parent.width
                    implicitHeight: Math.max(numberField.implicitHeight, findButton.implicitHeight)
                    ThemedField {
                        id: numberField
                        objectName: "pipelineFind"
                        anchors.left: parent.left
                        anchors.right: findButton.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        placeholderText: "Open a quote by number, e.g. QT-000123"
                        text: root.number
                        onTextEdited: root.number = text
                        onAccepted: root.find()
                    }
                    SecondaryButton {
                        id: findButton
                        objectName: "pipelineFindButton"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.findBusy !== "" ? root.findBusy : "Check quote"
                        small: true
                        enabled: root.canFind
                        onClicked: root.find()
                    }
                }
                Warning {
                    objectName: "pipelineFindNotice"
                    width: parent.width
                    text: root.findNotice
                }
                Warning {
                    objectName: "pipelineNotice"
                    width: parent.width
                    text: root.orders.pipelineNotice
                }
                ThemeText {
                    objectName: "pipelineEmpty"
                    width: parent.width
                    visible: root.orders.hasPipeline && root.orders.rows.count === 0
                    text: "No paid quotes yet. When a customer pays a quote's payment link, it shows up here to check."
                    size: 12.5
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }
            delegate: T.AbstractButton {
                id: line
                required property salesOrderPipelineRow row
                objectName: "pipelineRow"
                width: list.width - 4 - 12
                implicitHeight: lineRow.implicitHeight + 18
                focusPolicy: Qt.TabFocus
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: row.number + ", " + row.summary
                onClicked: root.orders.openFromPipeline(row.estimateID)
                background: Card { radius: 10 }
                contentItem: Item {  // qmllint disable deferred-property-id
                    Row {
                        id: lineRow
                        x: 12
                        y: 9
                        width: parent.width - 24
                        spacing: 10
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 10
                            height: 10
                            radius: 5
                            color: LevelColors.tone(line.row.tone)
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: lineRow.width - 10 - trailing.width - 2 * lineRow.spacing
                            spacing: 2
                            ThemeText {
                                text: line.row.number
                                size: 13
                                weight: "semibold"
                                design: "monospaced"
                            }
                            PersonName {
                                width: parent.width
                                visible: line.row.customer !== ""
                                text: line.row.customer
                                size: 11.5
                            }
                        }
                        Row {
                            id: trailing
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10
                            ThemeText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: line.row.summary
                                size: 11.5
                            }
                            ThemeText {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: line.row.updated !== ""
                                text: line.row.updated
                                size: 11
                                color: (Theme.colorRevision, Theme.primary(0.7)) // secondary, kept readable on the card's fill
                            }
                        }
                    }
                }
                FocusRing { control: line }
            }
            // qmllint enable unqualified
        }
    }
}
