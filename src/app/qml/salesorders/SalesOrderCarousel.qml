import QtQuick
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Tarnel

// A quote's errors and warnings one card at a time in a horizontal strip, with the position, one
// dot per card and the arrows above it. The neighbours show through the insets and fade out at
// the edges. The position and the inset come from the carousel's rules; one card is open at most,
// and it stays open across answers while its check is among the issues.
Column {
    id: root

    required property SalesOrderChecks checks

    // The card position asked for by the buttons, the dots and the strip's own snapping.
    property int index: 0
    // The id of the check whose card is open; empty for none.
    property string openID: ""
    // The colour behind the carousel, for the edge fade painted without shader effects.
    property color backdrop: Theme.colors.surface

    readonly property int count: checks.issues.count
    readonly property int position: SalesOrderRules.current(index, count)
    readonly property real inset: SalesOrderRules.inset(strip.width)
    readonly property real cardWidth: SalesOrderRules.cardWidth(strip.width)

    spacing: 8
    Accessible.role: Accessible.Grouping
    Accessible.name: "Checks to review"

    function ask(position: int) {
        root.index = SalesOrderRules.asked(position, root.count)
    }

    // A shrinking list that no longer reaches the index moves it to the last card, which scrolls;
    // any other change keeps the index and its card in place without a scroll.
    onCountChanged: {
        // The strip takes in the rows' changes first, so its current card is the one now under the index.
        strip.forceLayout()
        const kept = SalesOrderRules.afterCount(root.index, root.count)
        if (kept !== root.index)
            root.index = kept
        else
            strip.holdAt(root.index)
    }
    onIndexChanged: {
        if (root.index >= 0 && root.index < root.count && strip.currentIndex !== root.index)
            strip.currentIndex = root.index
    }

    // Lined up with the card in the middle, so the position and the arrows stand over its edges
    // rather than against the faded ones of the strip.
    Row {
        id: header
        x: root.inset
        width: root.cardWidth
        height: Math.max(positionText.implicitHeight, previous.implicitHeight, 22)
        spacing: 10

        ThemeText {
            id: positionText
            objectName: "carouselPosition"
            anchors.verticalCenter: parent.verticalCenter
            size: 11
            color: Theme.colors.secondaryText
            text: (root.position + 1) + " of " + root.count
        }
        Item {
            width: Math.max(0, (header.width - positionText.width - dots.width - previous.width - next.width
                                - 5 * header.spacing) / 2)
            height: 1
        }
        Row {
            id: dots
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Repeater {
                model: root.checks.issues
                delegate: T.AbstractButton {
                    id: dot
                    objectName: "carouselDot"
                    focusPolicy: Qt.TabFocus
                    onClicked: root.ask(dot.index)  // qmllint disable unqualified
                    required property var check
                    required property int index
                    readonly property bool current: dot.index === root.position  // qmllint disable unqualified
                    width: 11
                    height: 11
                    Accessible.role: Accessible.Button
                    Accessible.name: "Card " + (dot.index + 1) + ": " + dot.check.title
                    Accessible.onPressAction: root.ask(dot.index)  // qmllint disable unqualified
                    Rectangle {
                        anchors.centerIn: parent
                        width: dot.current ? 11 : 8
                        height: width
                        radius: width / 2
                        color: LevelColors.color(dot.check.tint)
                        opacity: dot.current ? 1 : 0.45
                    }
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -2
                        onClicked: root.ask(dot.index)  // qmllint disable unqualified
                    }
                    FocusRing { visible: dot.activeFocus }
                }
            }
        }
        Item {
            width: Math.max(0, (header.width - positionText.width - dots.width - previous.width - next.width
                                - 5 * header.spacing) / 2)
            height: 1
        }
        PlainTextButton {
            id: previous
            objectName: "carouselPrevious"
            anchors.verticalCenter: parent.verticalCenter
            text: "\u2039"
            size: 13
            color: Theme.colors.text
            Accessible.name: "Previous"
            enabled: root.position > 0
            onClicked: root.ask(root.position - 1)
        }
        PlainTextButton {
            id: next
            objectName: "carouselNext"
            anchors.verticalCenter: parent.verticalCenter
            text: "\u203A"
            size: 13
            color: Theme.colors.text
            Accessible.name: "Next"
            enabled: root.position < root.count - 1
            onClicked: root.ask(root.position + 1)
        }
    }

    Item {
        width: root.width
        height: strip.height

        // The edge fade: only its alpha counts.
        Rectangle {
            id: fade
            anchors.fill: parent
            visible: false
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.15; color: "black" }
                GradientStop { position: 0.85; color: "black" }
                GradientStop { position: 1; color: "transparent" }
            }
        }

    // Where the renderer draws no shader effects, the fade is painted over the edges in the colour
    // the carousel stands on, which its owner gives.
    Repeater {
        model: strip.layer.enabled ? 0 : 2
        delegate: Rectangle {
            id: edge
            required property int index
            z: 1
            x: edge.index === 0 ? 0 : strip.width - width  // qmllint disable unqualified
            width: Math.round(strip.width * 0.15)  // qmllint disable unqualified
            height: strip.height  // qmllint disable unqualified
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: edge.index === 0 ? root.backdrop : Theme.alpha(root.backdrop, 0) }  // qmllint disable unqualified
                GradientStop { position: 1; color: edge.index === 0 ? Theme.alpha(root.backdrop, 0) : root.backdrop }  // qmllint disable unqualified
            }
        }
    }

    ListView {
        id: strip
        objectName: "carouselStrip"
        width: root.width
        // As tall as the tallest card made, so an open card is never cut off.
        height: Math.max(132, strip.tallest)
        property real tallest: 0
        function measure() {
            let most = 0
            const made = strip.contentItem.children
            for (let at = 0; at < made.length; ++at)
                most = Math.max(most, made[at].height)
            strip.tallest = most
        }
        orientation: ListView.Horizontal
        spacing: SalesOrderRules.spacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: root.inset
        preferredHighlightEnd: root.inset + root.cardWidth
        highlightMoveDuration: (Theme.revision, Theme.motion(250))
        highlightMoveVelocity: -1
        highlightFollowsCurrentItem: true
        // The strip follows this stand-in as it eases from card to card.
        highlight: Item {}
        keyNavigationEnabled: false
        // Cards near the one shown stay made, so a form typed in keeps its text while the strip moves.
        cacheBuffer: Math.max(0, root.width * 2)
        model: root.checks.issues
        // A card the user's own swipe settled on: the header follows it. Rows the model moves
        // under the strip change its current index too; those are not the user's.
        onCurrentIndexChanged: {
            if (strip.moving)
                strip.follow()
        }
        onMovementEnded: strip.follow()

        function follow() {
            if (!strip.holding && strip.currentIndex >= 0 && strip.currentIndex !== root.index)
                root.index = strip.currentIndex
        }

        property bool holding: false
        // Puts the card at `at` in the middle at once: rows that moved under the index do not scroll.
        function holdAt(at: int) {
            if (at < 0 || at >= strip.count)
                return
            strip.holding = true
            const duration = strip.highlightMoveDuration
            strip.highlightMoveDuration = 0
            strip.currentIndex = at
            strip.highlightMoveDuration = Qt.binding(() => (Theme.revision, Theme.motion(250)))
            strip.holding = false
        }

        // The software renderer draws no shader effects: there the edges above fade the cards.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: OpacityMask {
            maskSource: fade  // qmllint disable unqualified
        }

        delegate: SalesOrderIssueCard {
            id: card
            required property var check
            required property int index
            objectName: "issueCard"
            width: root.cardWidth  // qmllint disable unqualified
            checks: root.checks  // qmllint disable unqualified
            item: card.check
            tint: LevelColors.color(card.check.tint)
            open: root.openID === card.check.id  // qmllint disable unqualified
            onToggled: root.openID = root.openID === card.check.id ? "" : card.check.id  // qmllint disable unqualified
            onHeightChanged: strip.measure()  // qmllint disable unqualified
            Component.onCompleted: strip.measure()  // qmllint disable unqualified
            Component.onDestruction: Qt.callLater(strip.measure)  // qmllint disable unqualified
        }
    }
    }
}
