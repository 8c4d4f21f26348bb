import QtQuick
import Tarnel

// What dictation is doing, above the describe sheet's footer: starting, listening with the words
// heard so far, finishing, the sentence of a problem with OK to dismiss it, or why there is no
// dictating at all (no microphone), which stays while it holds.
Rectangle {
    id: root

    required property Dictation dictation

    readonly property bool active: root.dictation.isActive
    readonly property bool troubled: !root.active && root.dictation.problem !== ""
    readonly property bool unavailable: !root.active && !root.dictation.available
    readonly property bool shows: root.active || root.troubled || root.unavailable

    implicitHeight: Math.max(texts.implicitHeight, buttons.implicitHeight, symbol.implicitHeight) + 20
    radius: (Theme.cornerRevision, Theme.radius(8))
    color: Theme.alpha(Theme.colors.accent, 0.07)
    Accessible.role: Accessible.Grouping
    Accessible.name: "Dictation"

    SwapSymbol {
        id: symbol
        x: 10
        y: 10
        systemName: root.troubled || root.unavailable ? "mic.slash" : "waveform"
        size: 16
        color: root.troubled || root.unavailable ? Theme.colors.warning : Theme.colors.accent
    }

    Column {
        id: texts
        x: symbol.x + symbol.width + 10
        y: 10
        width: buttons.x - 18 - x
        spacing: 3
        ThemeText {
            objectName: "dictationStatus"
            width: parent.width
            text: root.troubled ? root.dictation.problem
                                : root.unavailable ? root.dictation.unavailableReason
                                : (root.dictation.state === "starting" ? "Starting the microphone\u2026"
                                                                       : (root.dictation.state === "finishing" ? "Finishing\u2026"
                                                                                                               : "Listening. Pause as long as you like; click Done when you've said it all."))
            size: 12
            // The secondary colour falls short of a readable contrast on the accent tint of dark
            // themes.
            color: Theme.dark ? Theme.colors.text : Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
        ThemeText {
            objectName: "dictationHeard"
            width: parent.width
            visible: root.active && root.dictation.heard !== ""
            text: root.dictation.heard
            size: 12
            wrapMode: Text.Wrap
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: 10
        spacing: 8
        SecondaryButton {
            objectName: "cancelDictation"
            visible: root.active
            small: true
            text: "Cancel"
            onClicked: root.dictation.cancel()
        }
        PrimaryButton {
            objectName: "doneDictating"
            visible: root.active
            small: true
            text: "Done"
            enabled: root.dictation.state === "listening"
            onClicked: root.dictation.finish()
        }
        SecondaryButton {
            objectName: "dismissProblem"
            visible: root.troubled
            small: true
            text: "OK"
            onClicked: root.dictation.clearProblem()
        }
    }
}
