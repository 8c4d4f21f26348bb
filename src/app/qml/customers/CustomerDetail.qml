import QtQuick
import QtQuick.Templates as T
import Tarnel

// The selected customer: the heading with Open in Zoho, the contact card, the two addresses, the
// contact people, the actions, a failed read with the access button, and how fresh the record is.
Item {
    id: root

    required property CustomerModel customers
    property string quoteCustomerID: ""
    property bool resolvingCustomer: false
    property bool demo: false

    signal openInZoho()
    signal useForQuote()
    signal copyCustomer()
    signal edit(string customerId)
    signal copy(string value, string label)
    signal showSettings()

    readonly property var customer: customers.selected
    readonly property bool hasCustomer: customers.selectedID !== ""
    readonly property bool active: customer.isActive !== false
    readonly property bool isQuoteCustomer: hasCustomer && customer.id === quoteCustomerID
    readonly property string company: customer.company || ""

    Column {
        objectName: "noSelection"
        anchors.centerIn: parent
        width: parent.width - 50
        visible: !root.hasCustomer
        spacing: 12
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "person.text.rectangle"
            size: 36
            color: Theme.colors.secondaryText
        }
        ThemeText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Select a customer to see their details"
            textStyle: "callout"
            color: Theme.colors.secondaryText
        }
    }

    Flickable {
        id: scroller
        objectName: "customerDetailScroll"
        anchors.fill: parent
        visible: root.hasCustomer
        clip: true
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollBar.vertical: ThemedScrollBar {}

        Column {
            id: body
            x: 25
            width: scroller.width - 50
            topPadding: 25
            bottomPadding: 25
            spacing: 20

            Item {
                width: parent.width
                implicitHeight: titleBlock.implicitHeight
                Column {
                    id: titleBlock
                    anchors.left: parent.left
                    anchors.right: openButton.left
                    anchors.rightMargin: 5
                    spacing: 8
                    Row {
                        spacing: 10
                        Repeater {
                            model: [["CUSTOMER", Theme.colors.accent, true],
                                    ["INACTIVE", Theme.colors.warning, !root.active]]
                            delegate: Text {
                                required property var modelData
                                visible: modelData[2]
                                text: modelData[0]
                                textFormat: Text.PlainText
                                color: modelData[1]
                                font: {
                                    const resolved = (Theme.revision, Theme.fontOf(10.5, "bold", ""))
                                    resolved.letterSpacing = 1
                                    return resolved
                                }
                            }
                        }
                    }
                    ThemeTitle {
                        objectName: "detailName"
                        width: parent.width
                        text: root.customer.name || ""
                        size: 25
                        personName: true
                    }
                    ThemeText {
                        objectName: "detailCompany"
                        width: parent.width
                        visible: root.company !== "" && root.company !== root.customer.name
                        text: root.company
                        size: 14
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
                IconButton {
                    id: openButton
                    objectName: "openInZohoButton"
                    anchors.right: parent.right
                    symbol: "arrow.up.right.square"
                    enabled: !root.demo
                    help: "Open customer in Zoho \u00B7 " + PanelLabels.key("⌘↩")
                    Accessible.name: "Open customer in Zoho"
                    onClicked: root.openInZoho()
                }
            }

            Card {
                width: parent.width
                tint: Theme.colors.accent
                Column {
                    x: 16
                    width: parent.width - 32
                    topPadding: 16
                    bottomPadding: 16
                    spacing: 14
                    Repeater {
                        model: [["Contact", root.customer.contactName || "", "person"],
                                ["Email", root.customer.email || "", "envelope"],
                                ["Phone", root.customer.phone || "", "phone"],
                                ["Mobile", root.customer.mobile || "", "iphone"]]
                        delegate: CustomerContactField {
                            required property var modelData
                            width: parent.width
                            label: modelData[0]
                            value: modelData[1]
                            symbol: modelData[2]
                            onCopy: (value, label) => root.copy(value, label)  // qmllint disable unqualified
                        }
                    }
                }
            }

            CustomerAddress {
                objectName: "billingAddress"
                width: parent.width
                title: "Billing address"
                address: root.customer.billingAddress || ""
                isDetail: root.customer.isDetail === true
                onCopy: (value, label) => root.copy(value, label)
            }
            CustomerAddress {
                objectName: "shippingAddress"
                width: parent.width
                title: "Shipping address"
                address: root.customer.shippingAddress || ""
                isDetail: root.customer.isDetail === true
                onCopy: (value, label) => root.copy(value, label)
            }

            Column {
                objectName: "contactPeople"
                width: parent.width
                visible: (root.customer.people || []).length > 0
                spacing: 14
                PaneDivider { vertical: false; width: parent.width }
                SectionLabel { label: "Contact people" }
                Repeater {
                    model: root.customer.people || []
                    delegate: Column {
                        id: person
                        required property var modelData
                        width: parent.width
                        spacing: 8
                        ThemeText {
                            text: person.modelData.name !== "" ? person.modelData.name : "Contact person"
                            size: 13
                            weight: "medium"
                        }
                        Repeater {
                            model: [["Email", person.modelData.email, "envelope"],
                                    ["Phone", person.modelData.phone, "phone"],
                                    ["Mobile", person.modelData.mobile, "iphone"]].filter(line => line[1] !== "")
                            delegate: CustomerContactField {
                                required property var modelData
                                width: person.width  // qmllint disable unqualified
                                label: modelData[0]
                                value: modelData[1]
                                symbol: modelData[2]
                                onCopy: (value, label) => root.copy(value, label)  // qmllint disable unqualified
                            }
                        }
                    }
                }
            }

            Item {
                width: parent.width
                implicitHeight: actions.implicitHeight
                Row {
                    id: actions
                    spacing: 8
                    PrimaryButton {
                        id: quoteButton
                        objectName: "useForQuoteButton"
                        text: root.isQuoteCustomer ? "Quote customer"
                                                   : (root.resolvingCustomer ? "Matching in Books\u2026" : "Use for quote")
                        symbol: root.isQuoteCustomer ? "checkmark.circle.fill" : "cart.badge.plus"
                        enabled: !root.resolvingCustomer && root.active
                        onClicked: root.useForQuote()
                        HelpTip {
                            text: "Use selected customer for the quote \u00B7 " + PanelLabels.key("⌥↩")
                            visible: quoteButton.hovered
                        }
                    }
                    SecondaryButton {
                        objectName: "copyCustomerButton"
                        text: "Copy customer details"
                        symbol: "doc.on.doc"
                        onClicked: root.copyCustomer()
                    }
                    SecondaryButton {
                        id: editButton
                        objectName: "editCustomerButton"
                        text: "Edit\u2026"
                        symbol: "pencil"
                        onClicked: root.edit(root.customer.id)
                        HelpTip {
                            text: (root.demo ? "Edit this demo customer on this computer \u00B7 "
                                             : "Edit in Zoho Books and the linked Zoho CRM records \u00B7 ")
                                  + PanelLabels.key("⌘E")
                            visible: editButton.hovered
                        }
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: actions.verticalCenter
                    spacing: 6
                    Spinner {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.customers.isRefreshing
                        size: 12
                    }
                    T.AbstractButton {
                        id: refreshButton
                        objectName: "refreshCustomerButton"
                        // Clicks leave the keyboard with the search field.
                        focusPolicy: Qt.NoFocus
                        anchors.verticalCenter: parent.verticalCenter
                        enabled: !root.customers.isRefreshing && !root.demo
                        hoverEnabled: true
                        opacity: enabled ? 1 : 0.4
                        implicitWidth: implicitContentWidth
                        implicitHeight: implicitContentHeight
                        contentItem: Row {
                            spacing: 4
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.clockwise"; size: 11; color: Theme.colors.secondaryText }
                            ThemeText { anchors.verticalCenter: parent.verticalCenter; text: "Refresh"; size: 11; color: Theme.colors.secondaryText }
                        }
                        Accessible.name: "Refresh"
                        onClicked: root.customers.refreshSelected(true)
                        HelpTip { text: "Refresh customer \u00B7 " + PanelLabels.key("⌘R"); visible: refreshButton.hovered }
                    }
                }
            }

            ThemeText {
                objectName: "customerDetailError"
                width: parent.width
                visible: root.customers.detailError !== ""
                text: root.customers.detailError
                size: 11
                color: Theme.colors.warning
                wrapMode: Text.Wrap
            }
            SecondaryButton {
                objectName: "updateAccessButton"
                visible: root.customers.needsAccess
                text: "Update connection access"
                onClicked: root.showSettings()
            }
            ThemeText {
                objectName: "freshnessLine"
                width: parent.width
                text: root.customer.freshness || ""
                size: 11
                color: Theme.colors.secondaryText
                wrapMode: Text.Wrap
            }
        }
    }
}
