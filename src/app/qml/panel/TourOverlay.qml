import QtQuick
import QtQuick.Templates as T
import Tarnel

// The first-run tour over the whole panel: a dimmed backdrop that takes every click, and the card
// of the shown step with its counter, keys, dots and buttons. It changes nothing itself: every
// button asks through one of its signals, and the shell routes the keys. Its components are not
// bound: Qt 6.4's Loader makes them in a context of its own, which a bound component refuses.
Item {
    id: root

    // The steps (`tourStepRow`), at least one, and the 0-based step to show.
    required property var steps
    property int index: 0
    // The last step offers "Try the demo" and "Sign in to Brimmoral" instead of "Get started".
    property bool offersSetup: false

    signal move(int offset)
    signal finish()
    signal tryDemo()
    signal connect()

    readonly property int count: steps.length
    // An index past the end shows the last step.
    readonly property int shown: Math.max(0, Math.min(index, count - 1))
    readonly property bool last: index >= count - 1
    readonly property tourStepRow step: steps[shown]
    readonly property bool setupShown: last && offersSetup

    // A cover that leaves every key to the panel's routing: Tab still goes round the card's controls.
    KeyRules.leavesKeysToPanel: true
    onParentChanged: Covers.push(root)
    Component.onCompleted: Covers.push(root)
    Component.onDestruction: Covers.remove(root)

    Accessible.role: Accessible.Grouping
    Accessible.name: "Welcome tour"

    Rectangle {
        anchors.fill: parent
        color: Theme.dark ? Qt.rgba(0, 0, 0, 0.5) : Qt.rgba(0, 0, 0, 0.28)
    }
    // Clicks outside the card do nothing: the tour ends only by its buttons and keys.
    MouseArea {
        objectName: "tourBackdrop"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    Item {
        id: card
        objectName: "tourCard"
        anchors.centerIn: parent
        width: 500
        height: column.implicitHeight + 48
        // Only a step change eases the height: the first layout shows the card at its size at once.
        property bool stepped: false
        Behavior on height {
            enabled: card.stepped
            NumberAnimation { duration: 150; easing.type: Easing.OutQuad }
        }

        SoftShadow {
            anchors.fill: parent
            anchors.margins: -margin
            margin: 40
            radius: (Theme.cornerRevision, Theme.radius(16))
            blur: 24
            offsetY: 8
            color: Qt.rgba(0, 0, 0, 0.25)
        }
        ThemeShape {
            anchors.fill: parent
            radius: (Theme.cornerRevision, Theme.radius(16))
            fill: Theme.colors.elevated
            stroke: Theme.primary(Theme.increased ? 0.45 : 0.14)
            strokeWidth: 1
        }
        // Clicks on the card outside its controls fall to the backdrop, which takes them.
        Column {
            id: column
            objectName: "tourContent"
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            // The new step's content fades in over the card's change of height.
            Connections {
                target: root
                function onShownChanged(): void {
                    card.stepped = true
                    fade.restart()
                }
            }
            NumberAnimation {
                id: fade
                objectName: "tourFade"
                target: column
                property: "opacity"
                from: 0.35
                to: 1
                duration: 150
                easing.type: Easing.OutQuad
            }

            Item {
                width: parent.width
                height: Math.max(counter.implicitHeight, skip.implicitHeight)
                ThemeText {
                    id: counter
                    objectName: "tourCounter"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "STEP " + (root.shown + 1) + " OF " + root.count
                    font: {
                        const spaced = (Theme.revision, Theme.fontOf(10, "bold", ""))
                        spaced.letterSpacing = 1.2
                        return spaced
                    }
                    color: Theme.colors.accent
                }
                T.AbstractButton {
                    id: skip
                    objectName: "tourSkip"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    focusPolicy: Qt.TabFocus
                    hoverEnabled: true
                    text: "Skip tour"
                    implicitWidth: skipText.implicitWidth + 8
                    implicitHeight: skipText.implicitHeight + 4
                    onClicked: root.finish()
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    contentItem: ThemeText {  // qmllint disable deferred-property-id
                        id: skipText
                        text: skip.text
                        size: 12
                        color: Theme.colors.secondaryText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: null
                    // Made on the first hover: a tip is a popup, costly to make with the tour.
                    Loader {
                        anchors.fill: parent
                        active: skip.hovered
                        sourceComponent: HelpTip {
                            text: "Skip tour \u00B7 " + PanelLabels.key("esc")
                            visible: skip.hovered // qmllint disable unqualified
                        }
                    }
                    FocusRing { control: skip }
                }
            }

            Row {
                width: parent.width
                spacing: 14
                ThemeShape {
                    width: 50
                    height: 50
                    radius: (Theme.cornerRevision, Theme.radius(13))
                    fill: Theme.alpha(Theme.colors.accent, 0.12)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: root.step.symbol
                        size: 24
                        color: Theme.colors.accent
                    }
                }
                Column {
                    width: parent.width - 64
                    spacing: 7
                    ThemeText {
                        objectName: "tourTitle"
                        width: parent.width
                        text: root.step.title
                        size: 20
                        weight: "semibold"
                        heading: true
                        headingColor: true
                        wrapMode: Text.Wrap
                    }
                    ThemeText {
                        objectName: "tourMessage"
                        width: parent.width
                        text: root.step.message
                        size: 13
                        extraLineSpacing: 3
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
            }

            // Made for the first step with keys (the first step has none).
            Loader {
                objectName: "tourShortcuts"
                visible: root.step.shortcuts.length > 0
                active: root.step.shortcuts.length > 0 || item !== null
                width: parent.width
                sourceComponent: ShortcutTable {
                    shortcuts: root.step.shortcuts // qmllint disable unqualified
                }
            }

            Item {
                id: controls
                // At a large text size the dots take a line of their own above the buttons.
                readonly property bool stacked: dots.implicitWidth + 16 + buttons.implicitWidth > width
                width: parent.width
                height: stacked ? dots.implicitHeight + 12 + buttons.implicitHeight : buttons.implicitHeight
                Row {
                    id: dots
                    objectName: "tourDots"
                    y: controls.stacked ? 0 : Math.round((controls.height - height) / 2)
                    spacing: 6
                    Repeater {
                        model: root.count
                        delegate: Rectangle {
                            required property int index
                            height: 6
                            width: index === root.shown ? 16 : 6 // qmllint disable unqualified
                            radius: 3
                            color: index === root.shown ? Theme.colors.accent : (Theme.colorRevision, Theme.primary(0.18)) // qmllint disable unqualified
                        }
                    }
                }
                Row {
                    id: buttons
                    objectName: "tourButtons"
                    anchors.right: parent.right
                    y: controls.stacked ? dots.height + 12 : 0
                    spacing: 6
                    // The buttons a step may not show are made when first shown: the first
                    // step shows only "Next", and the tour's first frame waits for what is made.
                    Loader {
                        visible: root.shown > 0
                        active: root.shown > 0 || item !== null
                        sourceComponent: SecondaryButton {
                            objectName: "tourBack"
                            text: "Back"
                            onClicked: root.move(-1) // qmllint disable unqualified
                        }
                    }
                    Loader {
                        visible: root.setupShown
                        active: root.setupShown || item !== null
                        sourceComponent: SecondaryButton {
                            objectName: "tourTryDemo"
                            text: "Try the demo"
                            onClicked: root.tryDemo() // qmllint disable unqualified
                        }
                    }
                    Loader {
                        visible: root.setupShown
                        active: root.setupShown || item !== null
                        sourceComponent: PrimaryButton {
                            objectName: "tourSignIn"
                            text: "Sign in to Brimmoral"
                            onClicked: root.connect() // qmllint disable unqualified
                        }
                    }
                    PrimaryButton {
                        objectName: "tourNext"
                        visible: !root.setupShown
                        text: root.last ? "Get started" : "Next"
                        onClicked: root.move(1)
                    }
                }
            }

            ThemeText {
                objectName: "tourHint"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "\u2190 \u2192 to move \u00B7 " + PanelLabels.key("\u21A9") + " to continue \u00B7 " + PanelLabels.key("esc") + " to skip"
                size: 11
                // The tertiary tone, pushed to read 4.5:1 on the card.
                color: Theme.colors.faintText
            }
        }
    }
}
