import QtQuick
import Tarnel

// A symbol that cross-fades when its name changes: the old one shrinks away while the new one grows
// in from 70%, over 0.18 s, or at once under reduce motion.
Item {
    id: root

    property string systemName
    property color color: Theme.colors.text
    property real size: 16

    implicitWidth: size
    implicitHeight: size

    property bool showingFirst: true
    readonly property SymbolIcon shown: showingFirst ? first : second
    readonly property SymbolIcon hidden: showingFirst ? second : first

    onSystemNameChanged: {
        if (shown.name === systemName) return
        const incoming = hidden
        const outgoing = shown
        swap.stop()
        incoming.name = systemName
        showingFirst = !showingFirst
        const duration = (Theme.revision, Theme.motion(180))
        if (duration === 0) {
            incoming.scale = 1; incoming.opacity = 1
            outgoing.scale = 1; outgoing.opacity = 0
            return
        }
        incoming.scale = 0.7; incoming.opacity = 0
        enterScale.target = incoming; enterOpacity.target = incoming
        leaveScale.target = outgoing; leaveOpacity.target = outgoing
        enterScale.duration = duration; enterOpacity.duration = duration
        leaveScale.duration = duration; leaveOpacity.duration = duration
        swap.start()
    }

    ParallelAnimation {
        id: swap
        NumberAnimation { id: enterScale; property: "scale"; to: 1; easing.type: Easing.OutQuad }
        NumberAnimation { id: enterOpacity; property: "opacity"; to: 1; easing.type: Easing.OutQuad }
        NumberAnimation { id: leaveScale; property: "scale"; to: 0.85; easing.type: Easing.OutQuad }
        NumberAnimation { id: leaveOpacity; property: "opacity"; to: 0; easing.type: Easing.OutQuad }
    }

    SymbolIcon { id: first; anchors.centerIn: parent; size: root.size; color: root.color; name: root.systemName }
    SymbolIcon { id: second; anchors.centerIn: parent; size: root.size; color: root.color; opacity: 0 }

    Accessible.role: Accessible.Graphic
    Accessible.name: systemName
}
