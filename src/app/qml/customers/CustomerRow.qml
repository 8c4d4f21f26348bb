import QtQuick
import QtQuick.Templates as T
import Tarnel

// One customer in the result list: the name with the quote's mark and the inactive badge, the
// company when it differs from the name, and the first of e-mail, phone and mobile. A click
// anywhere on it selects it.
T.AbstractButton {
    id: root
    // Clicks leave the keyboard with the search field.
    focusPolicy: Qt.NoFocus

    // The customer as `CustomerModel` publishes it.
    property var customer: ({})
    property bool selected: false
    // The customer the quote's customer was chosen from.
    property bool marked: false

    readonly property color accent: Theme.colors.accent
    // The selection's tint takes the secondary colour below 4.5:1, so a selected row's lines
    // are drawn in the text colour.
    readonly property color lineColor: selected ? Theme.colors.text : Theme.colors.secondaryText
    readonly property string company: customer.company || ""

    hoverEnabled: true
    implicitHeight: content.implicitHeight + 2 * (Theme.revision, Theme.spacing(12))
    Accessible.role: Accessible.ListItem
    Accessible.name: (customer.name || "") + ", " + company

    background: SelectableRow {
        selected: root.selected
        accent: root.accent
        marked: root.marked
    }

    // Our own control: no style replaces this item, so building it at once loses nothing.
    contentItem: Item {  // qmllint disable deferred-property-id
        Row {
            id: content
            x: 12
            y: (Theme.revision, Theme.spacing(12))
            width: parent.width - 24
            spacing: 11

            SymbolIcon {
                y: 2
                name: "person.crop.circle"
                size: 21
                color: root.accent
            }
            Column {
                width: parent.width - 32
                spacing: 5

                Row {
                    width: parent.width
                    spacing: 6
                    PersonName {
                        id: nameText
                        objectName: "customerName"
                        width: Math.min(implicitWidth, parent.width - marks.width - 6)
                        text: root.customer.name || ""
                        height: implicitHeight
                        size: 13
                        weight: "semibold"
                    }
                    Row {
                        id: marks
                        spacing: 6
                        anchors.top: parent.top
                        anchors.topMargin: 1
                        SymbolIcon {
                            visible: root.marked
                            name: "checkmark.circle.fill"
                            size: 13
                            color: root.accent
                            HoverHandler { id: markHover }
                            HelpTip { text: "Selected for the quote"; visible: markHover.hovered }
                        }
                        // On the surface colour, so that it reads as well on a selected row.
                        ThemeShape {
                            objectName: "inactiveBadge"
                            visible: root.customer.isActive === false
                            width: badgeText.implicitWidth + 12
                            height: badgeText.implicitHeight + 4
                            shape: "capsule"
                            fill: Theme.colors.surface
                            ThemeText {
                                id: badgeText
                                anchors.centerIn: parent
                                text: "Inactive"
                                size: 10.5
                                weight: "medium"
                                color: Theme.colors.warning
                            }
                        }
                    }
                }
                ThemeText {
                    width: parent.width
                    visible: root.company !== "" && root.company !== root.customer.name
                    text: root.company
                    size: 11
                    color: root.lineColor
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                ThemeText {
                    width: parent.width
                    text: root.customer.contactLine || ""
                    size: 11
                    color: root.lineColor
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }
}
