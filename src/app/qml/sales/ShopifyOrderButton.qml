import QtQuick
import QtQuick.Templates as T
import Tarnel

// One order's card: the attention dot, the name over the payment, fulfilment and customer, then
// the Books state, the total and how long ago it was placed. A click opens its detail.
T.AbstractButton {
    id: root
    focusPolicy: Qt.TabFocus

    required property var card

    hoverEnabled: true
    implicitHeight: row.implicitHeight + 18
    Accessible.role: Accessible.Button
    Accessible.name: card.name + ", " + card.bookkeeping + ", " + card.total

    background: Card { radius: 10 }
    contentItem: Item {  // qmllint disable deferred-property-id
        Row {
            id: row
            x: 12
            y: 9
            width: parent.width - 24
            spacing: 10
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                radius: 5
                color: root.card.attention ? Theme.colors.warning : Theme.colors.success
            }
            Column {
                id: names
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - 20 - trailing.width - 2 * row.spacing
                spacing: 2
                ThemeText {
                    text: root.card.name
                    size: 13
                    weight: "semibold"
                    design: "monospaced"
                }
                Row {
                    spacing: 4
                    ThemeText {
                        id: statusLine
                        text: root.card.status
                        size: 11.5
                        color: (Theme.colorRevision, Theme.primary(0.7)) // secondary, kept readable on the card's fill
                    }
                    // Part of the status line: drawn as the line is unless the theme gives names a look.
                    PersonName {
                        id: styledName
                        objectName: "shopifyOrderCustomer"
                        readonly property bool looked: nameStyle.stops !== undefined || chosenHeading !== undefined
                        visible: root.card.customer !== "" && looked
                        text: "· " + root.card.customer
                        size: 11.5
                    }
                    ThemeText {
                        objectName: "shopifyOrderCustomerPlain"
                        visible: root.card.customer !== "" && !styledName.looked
                        text: "· " + root.card.customer
                        size: 11.5
                        color: statusLine.color
                    }
                }
            }
            Row {
                id: trailing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.card.bookkeeping
                    size: 11.5
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.card.total
                    size: 11.5
                    design: "monospaced"
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.card.placed !== ""
                    text: root.card.placed
                    size: 11
                    color: (Theme.colorRevision, Theme.primary(0.7)) // secondary, kept readable on the card's fill
                }
            }
        }
    }
    FocusRing { control: root }
}
