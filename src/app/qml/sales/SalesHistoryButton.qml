import QtQuick
import QtQuick.Templates as T
import Tarnel

// One past checkout, refund or exchange: the kind badge, number and state; the customer, time and
// owner; the documents; a problem; the amount and, when it opens a quote or invoice, a chevron.
// The tip shows over a card that cannot be opened too, so the hover is the wrapper's.
Item {
    id: root

    required property var card

    signal clicked()

    implicitHeight: button.implicitHeight

    HoverHandler { id: hover }
    HelpTip {
        visible: hover.hovered
        text: root.card.tooltip
    }

    T.AbstractButton {
        id: button
        objectName: root.objectName + "_button"
        focusPolicy: Qt.TabFocus
        width: root.width
        enabled: root.card.opens
        hoverEnabled: true
        implicitHeight: row.implicitHeight + 24
        Accessible.role: Accessible.Button
        Accessible.name: root.card.kindTitle + " " + root.card.number + ", " + root.card.amount
        onClicked: root.clicked()

        background: Card { radius: 10 }
        contentItem: Item {  // qmllint disable deferred-property-id
            Row {
                id: row
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 10
                Column {
                    width: row.width - trailing.width - row.spacing
                    spacing: 3
                    Row {
                        spacing: 8
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: badge.implicitWidth + 14
                            height: badge.implicitHeight + 4
                            radius: height / 2
                            color: Theme.alpha(Theme.colors.accent, 0.12)
                            ThemeText {
                                id: badge
                                anchors.centerIn: parent
                                text: root.card.kindTitle
                                size: 11
                                weight: "semibold"
                                color: Theme.colors.accent
                            }
                        }
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.card.number
                            size: 13
                            weight: "medium"
                            design: "monospaced"
                        }
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.card.stateTitle
                            size: 11
                            color: (Theme.colorRevision, Theme.primary(0.7)) // secondary, kept readable on the card's fill
                        }
                    }
                    ThemeText {
                        width: parent.width
                        text: root.card.details
                        size: 11
                        color: (Theme.colorRevision, Theme.primary(0.7)) // secondary, kept readable on the card's fill
                        elide: Text.ElideRight
                    }
                    ThemeText {
                        width: parent.width
                        visible: root.card.documents !== ""
                        text: root.card.documents
                        size: 11
                        design: "monospaced"
                        color: (Theme.colorRevision, Theme.primary(0.7)) // secondary, kept readable on the card's fill
                        elide: Text.ElideRight
                    }
                    ThemeText {
                        width: parent.width
                        visible: root.card.problem !== ""
                        text: root.card.problem
                        size: 11
                        color: Theme.colors.warning
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                }
                Row {
                    id: trailing
                    spacing: 10
                    ThemeText {
                        text: root.card.amount
                        size: 13
                        weight: "semibold"
                    }
                    SymbolIcon {
                        visible: root.card.opens
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron.right"
                        size: 11
                        color: Theme.colors.faintText
                    }
                }
            }
        }
        FocusRing { control: button }
    }
}
