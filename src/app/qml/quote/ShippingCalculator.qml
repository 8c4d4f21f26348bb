import QtQuick
import QtQuick.Templates as T
import Tarnel

// The popover that works out the shipping charge by the mile: the delivery address goes to the
// Planwright, the charge it answers goes on the quote. It keeps only the keyboard: the address,
// the running state, the estimate and its error are the quote's. Escape or a click outside closes it.
T.Popup {
    id: root

    required property QuoteChargesView view
    // Whether it is shown; the opener owns this value.
    property bool open: false

    signal dismissed()

    objectName: "shippingCalculator"
    // Hangs under the button it opens from, its trailing edge on the button's; above it where the
    // window ends too soon below (the button on the last row in sight), and inside the window
    // either way, so the address that takes the keys is in sight.
    x: parent ? parent.width - width : 0
    y: parent ? parent.height + gap : 0
    width: 340
    padding: 14
    implicitHeight: contentHeight + topPadding + bottomPadding
    focus: true
    modal: false
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    visible: open

    readonly property real gap: 6
    readonly property real edge: 8

    function place() {
        const button = root.parent
        const window = button ? button.Window.window : null
        if (!window)
            return
        const top = button.mapToItem(null, 0, 0).y
        const below = top + button.height + gap
        const wanted = below + height <= window.height - edge ? below : top - gap - height
        root.y = Math.max(edge, Math.min(wanted, window.height - edge - height)) - top
    }

    onAboutToShow: place()
    onHeightChanged: if (visible) place()
    // The address proposed (the customer's) is selected whole: a typed one replaces it.
    onOpened: {
        address.forceActiveFocus()
        address.selectAll()
    }
    onClosed: if (open) dismissed()

    // Our own popover: no style replaces its content, so building it at once loses nothing.
    contentItem: Column {  // qmllint disable deferred-property-id
        spacing: 9

        ThemeText {
            text: "Shipping by the mile"
            size: 13
            weight: "semibold"
        }
        ThemeText {
            width: parent.width
            text: "The driving distance from the warehouse to the delivery address, from Google Maps, times the rate per mile. The charge replaces the shipping charge."
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        TextBox {
            width: parent.width
            // One line to three, then it scrolls.
            leastHeight: linesTall(1)
            mostHeight: linesTall(3)

            ThemedEditor {
                id: address
                objectName: "deliveryAddress"
                font: (Theme.revision, Theme.fontOf(11, "", ""))
                padding: 6
                placeholderText: "Delivery address"
                text: root.view.shippingDestination
                enabled: !root.view.isEstimatingShipping
                Accessible.name: "Delivery address"
                onTextChanged: if (text !== root.view.shippingDestination) root.view.setShippingDestination(text)
                Keys.onReturnPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier) {
                        event.accepted = false
                        return
                    }
                    if (!event.isAutoRepeat)
                        root.view.calculateShipping()
                }
                Keys.onEnterPressed: event => {
                    if (!event.isAutoRepeat)
                        root.view.calculateShipping()
                }
            }
        }
        ThemeText {
            objectName: "calculatorNotice"
            visible: root.view.calculatorNotice !== ""
            width: parent.width
            text: root.view.calculatorNotice
            size: 11
            color: Theme.colors.warning
            wrapMode: Text.Wrap
        }
        ThemeText {
            objectName: "calculatorResult"
            visible: root.view.calculatorResult !== ""
            width: parent.width
            text: root.view.calculatorResult
            size: 11
            color: root.view.calculatorResultIsError ? Theme.colors.warning : Theme.colors.text
            wrapMode: Text.Wrap
        }
        Item {
            width: parent.width
            height: calculate.implicitHeight
            Row {
                visible: root.view.isEstimatingShipping
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Spinner {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 12
                }
                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Asking Google Maps…"
                    size: 11
                    color: Theme.colors.secondaryText
                }
            }
            PrimaryButton {
                id: calculate
                objectName: "calculateButton"
                anchors.right: parent.right
                small: true
                text: "Calculate"
                enabled: root.view.canCalculate
                onClicked: root.view.calculateShipping()
            }
        }
    }

    background: Item {
        SoftShadow {
            anchors.fill: parent
            anchors.margins: -margin
            margin: 24
            radius: (Theme.cornerRevision, Theme.radius(10))
            blur: 12
            offsetY: 4
            color: Theme.alpha("black", Theme.dark ? 0.45 : 0.18)
        }
        ThemeShape {
            anchors.fill: parent
            radius: (Theme.cornerRevision, Theme.radius(10))
            fill: Theme.colors.elevated
            stroke: (Theme.colorRevision, Theme.primary(0.14))
            strokeWidth: 1
        }
    }
}
