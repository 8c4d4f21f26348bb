import QtQuick
import QtQuick.Templates as T
import Tarnel

// The PDF of one record: its title and caption with zoom, send, print and close, then the pages
// one above the other, fitted to the width; or why the PDF could not be read, with "Try again";
// or the wait for it. Everything it shows is the document model's open PDF state; the zoom and
// the scroll position are the PDF view's and survive a re-render with the same bytes.
ModalSheet {
    id: root

    required property DocumentModel documents
    // The state this sheet was opened for, as it was handed over; a state of another opening is
    // never shown.
    property var opened: ({})
    // Whether customer messages can be sent now; both send buttons stay disabled while not.
    property bool canSend: false

    // Email (channel "email") or text (channel "text") the shown record.
    signal requestMessage(string channel)

    readonly property var current: documents.pdfSheet
    readonly property var shown: current.id !== undefined && current.id === opened.id ? current : opened
    readonly property bool hasData: shown.hasData === true
    // Bytes that arrived but do not open as a PDF: shown as a failure, with nothing to print.
    readonly property bool readable: hasData && !pdf.reading && !pdf.unreadable
    readonly property string failure: (shown.error || "") !== "" ? shown.error : (hasData && pdf.unreadable ? pdf.unreadableText : "")
    readonly property bool sendable: canSend && (shown.sendUnavailable || "") === ""

    open: true
    sheetWidth: 760
    sheetHeight: 860
    onDismissed: root.documents.closePDF()
    Component.onCompleted: opened = documents.pdfSheet

    function printShown() {
        if (root.readable)
            root.documents.printPDF(pdf, root.shown.fileName)
    }

    Keys.onPressed: event => {
        if (event.modifiers !== Qt.ControlModifier || !root.readable)
            return
        switch (event.key) {
        case Qt.Key_Minus: pdf.zoomOut(); break
        case Qt.Key_0: pdf.actualSize(); break
        case Qt.Key_9: pdf.fit(); break
        case Qt.Key_Equal: pdf.zoomIn(); break
        case Qt.Key_P: root.printShown(); break
        default: return
        }
        event.accepted = true
    }

    DocumentPDFView {
        id: pdf
        objectName: "documentPDFView"
        bytes: root.shown.data
        viewWidth: pages.width - pages.barRoom
    }

    Item {
        anchors.fill: parent

        Item {
            id: titleBar
            objectName: "pdfTitleBar"
            width: parent.width
            height: Math.max(titleBlock.implicitHeight, actions.implicitHeight) + 28

            Column {
                id: titleBlock
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.right: actions.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                ThemeText {
                    objectName: "pdfTitle"
                    width: parent.width
                    text: root.shown.title || ""
                    size: 15
                    weight: "semibold"
                    elide: Text.ElideRight
                }
                ThemeText {
                    objectName: "pdfCaption"
                    width: parent.width
                    text: root.shown.caption || ""
                    size: 11
                    color: Theme.colors.secondaryText
                    wrapMode: Text.Wrap
                }
            }

            Row {
                id: actions
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    IconButton {
                        objectName: "zoomOutButton"
                        symbol: "minus.magnifyingglass"
                        enabled: root.readable
                        help: "Zoom out \u00B7 Ctrl+\u2212"
                        Accessible.name: "Zoom out"
                        onClicked: pdf.zoomOut()
                    }
                    T.AbstractButton {
                        id: actualButton
                        objectName: "actualSizeButton"
                        anchors.verticalCenter: parent.verticalCenter
                        focusPolicy: Qt.TabFocus
                        enabled: root.readable
                        hoverEnabled: true
                        opacity: enabled ? 1 : 0.4
                        implicitWidth: 44
                        implicitHeight: 28
                        Accessible.role: Accessible.Button
                        Accessible.name: "Actual size"
                        contentItem: ThemeText {
                            objectName: "zoomLabel"
                            text: "100%"
                            size: 12
                            weight: "medium"
                            color: Theme.colors.secondaryText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: pdf.actualSize()
                        HelpTip { text: "Actual size \u00B7 Ctrl+0"; visible: actualButton.hovered }
                        FocusRing { control: actualButton }
                    }
                    IconButton {
                        objectName: "fitButton"
                        symbol: "arrow.up.left.and.down.right.magnifyingglass"
                        enabled: root.readable
                        help: "Fit to width \u00B7 Ctrl+9"
                        Accessible.name: "Fit to width"
                        onClicked: pdf.fit()
                    }
                    IconButton {
                        objectName: "zoomInButton"
                        symbol: "plus.magnifyingglass"
                        enabled: root.readable
                        help: "Zoom in \u00B7 Ctrl+="
                        Accessible.name: "Zoom in"
                        onClicked: pdf.zoomIn()
                    }
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    SecondaryButton {
                        id: emailButton
                        objectName: "emailButton"
                        text: "Email\u2026"
                        symbol: "envelope"
                        small: true
                        enabled: root.sendable
                        onClicked: root.requestMessage("email")
                        HelpTip {
                            text: root.shown.sendUnavailable || root.shown.emailHelp || ""
                            visible: emailButton.hovered
                        }
                    }
                    SecondaryButton {
                        id: textButton
                        objectName: "textButton"
                        text: "Text\u2026"
                        symbol: "message"
                        small: true
                        enabled: root.sendable
                        onClicked: root.requestMessage("text")
                        HelpTip {
                            text: root.shown.sendUnavailable || root.shown.textHelp || ""
                            visible: textButton.hovered
                        }
                    }
                }
                SecondaryButton {
                    id: printButton
                    objectName: "printButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Print\u2026"
                    symbol: "printer"
                    small: true
                    enabled: root.readable
                    onClicked: root.printShown()
                    HelpTip {
                        text: root.readable ? "Print \u00B7 Ctrl+P"
                              : root.failure !== "" ? "There is nothing to print: the PDF couldn't be opened."
                              : "Print \u00B7 Ctrl+P"
                        visible: printButton.hovered
                    }
                }
                PrimaryButton {
                    id: closeButton
                    objectName: "closeButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Close"
                    small: true
                    onClicked: root.documents.closePDF()
                    HelpTip { text: "Close \u00B7 Esc"; visible: closeButton.hovered }
                }
            }
        }

        PaneDivider {
            id: divider
            anchors.top: titleBar.bottom
            vertical: false
            width: parent.width
        }

        ThemeGround {
            ground: "list"
            anchors.top: divider.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            ListView {
                id: pages
                objectName: "pdfPages"
                anchors.fill: parent
                visible: root.readable
                clip: true
                spacing: 10
                // The scroll bars stand beside the pages, never over them: scrolled to the right or
                // to the end, a page's edge (an invoice's amounts) shows whole next to the bar.
                readonly property real barRoom: verticalBar.breadth
                topMargin: 12
                bottomMargin: 12 + (horizontalBar.visible ? barRoom : 0)
                model: pdf.pageCount
                contentWidth: Math.max(width, pdf.contentWidth + barRoom)
                flickableDirection: Flickable.AutoFlickIfNeeded
                boundsBehavior: Flickable.StopAtBounds
                T.ScrollBar.vertical: ThemedScrollBar {
                    id: verticalBar
                    objectName: "pdfVerticalBar"
                }
                T.ScrollBar.horizontal: ThemedScrollBar {
                    id: horizontalBar
                    objectName: "pdfHorizontalBar"
                }

                delegate: Item {
                    id: pageSlot
                    required property int index
                    readonly property size pageSize: (pdf.scale, pdf.pageSize(index))  // qmllint disable unqualified
                    width: pages.contentWidth  // qmllint disable unqualified
                    height: pageSize.height
                    DocumentPDFPage {
                        id: pageItem
                        objectName: "pdfPage"
                        x: Math.max(12, (pageSlot.width - pages.barRoom - width) / 2)  // qmllint disable unqualified
                        width: pageSlot.pageSize.width
                        height: pageSlot.pageSize.height
                        view: pdf  // qmllint disable unqualified
                        page: pageSlot.index
                        // Only the part in the list's sight is drawn.
                        shownArea: Qt.rect(pages.contentX - pageSlot.x - x, pages.contentY - pageSlot.y - y,  // qmllint disable unqualified
                                           pages.width, pages.height)  // qmllint disable unqualified
                        ThemeText {
                            objectName: "pdfPageFailure"
                            anchors.centerIn: parent
                            width: Math.min(parent.width - 24, 360)
                            visible: text !== ""
                            text: pageItem.failure
                            size: 12
                            color: "#1d1d1f"
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                        }
                    }
                }
            }

            Column {
                objectName: "pdfFailure"
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 48)
                visible: root.failure !== ""
                spacing: 10
                SymbolIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "exclamationmark.triangle"
                    size: 22
                    color: Theme.colors.warning
                }
                TextEdit {
                    objectName: "pdfError"
                    width: parent.width
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    horizontalAlignment: TextEdit.AlignHCenter
                    text: root.failure
                    color: Theme.colors.text
                    selectionColor: (Theme.colorRevision, Theme.primary(0.3))
                    font: (Theme.revision, Theme.fontOf(12, "", ""))
                }
                SecondaryButton {
                    objectName: "tryAgainButton"
                    // Bytes already here that do not open are not fetched again by a retry.
                    visible: (root.shown.error || "") !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Try again"
                    small: true
                    onClicked: root.documents.retryPDF()
                }
            }

            Column {
                objectName: "pdfWaiting"
                anchors.centerIn: parent
                visible: (!root.hasData || pdf.reading) && (root.shown.error || "") === ""
                spacing: 10
                Spinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 16
                }
                ThemeText {
                    text: root.shown.waiting || ""
                    size: 12
                    color: Theme.colors.secondaryText
                }
            }
        }
    }
}
