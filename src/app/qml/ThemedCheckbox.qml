import QtQuick
import QtQuick.Templates as T
import Tarnel

// A checkbox drawn as a box, a circle or a switch, as the theme's check look names, followed by
// its label; a click anywhere on it toggles it. Screen readers see an ordinary checkbox.
T.CheckBox {
    id: root
    // A click leaves the keyboard where it was (the panel keeps it in its search field); Tab reaches it.
    focusPolicy: Qt.TabFocus

    readonly property string checks: Theme.look.checks
    readonly property bool hovering: hovered && enabled
    readonly property bool gradientFill: Theme.look.buttons === "gradient"
    readonly property color borderColor: checked ? Theme.alpha(Theme.colors.buttonText, 0.12)
                                                 : Theme.primary(Theme.increased ? 0.6 : 0.28)
    readonly property color offFill: (Theme.colorRevision, Theme.primary(hovering ? 0.1 : 0.04))
    readonly property int springMs: (Theme.revision, Theme.motion(220))

    font: Theme.font
    spacing: 6
    padding: 0
    hoverEnabled: true
    opacity: enabled ? 1 : 0.45
    implicitWidth: indicator.width + spacing + contentItem.implicitWidth
    implicitHeight: Math.max(indicator.height, contentItem.implicitHeight)

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked

    indicator: Item {
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        width: root.checks === "switch" ? 26 : 14
        height: root.checks === "switch" ? 15 : 14

        // Only the look the theme names is made: a long list's rows each hold a checkbox.
        Loader {
            anchors.fill: parent
            sourceComponent: root.checks === "switch" ? switchLook : (root.checks === "circle" ? circleLook : boxLook)
        }
    }

    // The looks read the checkbox's ids, which the linter does not follow into them.
    // qmllint disable unqualified
    // Box.
    Component {
        id: boxLook
        Item {
            ThemeShape {
                anchors.fill: parent
                shape: "rounded"
                radius: Math.min(4 * Theme.look.roundness, 7)
                fill: root.checked && !root.gradientFill ? Theme.colors.button : (root.checked ? "transparent" : root.offFill)
                gradient: root.checked && root.gradientFill ? (Theme.gradientRevision, Theme.buttonGradient()) : ({})
                // The border in the same shape: it is drawn over the fill.
                stroke: root.borderColor
                Behavior on fill {
                    enabled: !Theme.reduceMotion
                    ColorAnimation { duration: root.springMs; easing.type: Easing.OutQuad }
                }
            }
            SymbolIcon {
                anchors.centerIn: parent
                name: "checkmark"
                size: 11
                color: Theme.colors.buttonText
                scale: root.checked ? 1 : 0.4
                opacity: root.checked ? 1 : 0
                Behavior on scale {
                    enabled: !Theme.reduceMotion
                    NumberAnimation { duration: root.springMs; easing.type: Easing.OutBack; easing.overshoot: 1.2 }
                }
                Behavior on opacity {
                    enabled: !Theme.reduceMotion
                    NumberAnimation { duration: root.springMs }
                }
            }
        }
    }

    // Circle.
    Component {
        id: circleLook
        Item {
            ThemeShape {
                anchors.fill: parent
                shape: "circle"
                radius: Math.min(4 * Theme.look.roundness, 7)
                fill: root.checked && !root.gradientFill ? Theme.colors.button : (root.checked ? "transparent" : root.offFill)
                gradient: root.checked && root.gradientFill ? (Theme.gradientRevision, Theme.buttonGradient()) : ({})
                // The border in the same shape: it is drawn over the fill.
                stroke: root.borderColor
                Behavior on fill {
                    enabled: !Theme.reduceMotion
                    ColorAnimation { duration: root.springMs; easing.type: Easing.OutQuad }
                }
            }
            ThemeShape {
                anchors.centerIn: parent
                width: 6
                height: 6
                shape: "circle"
                fill: Theme.colors.buttonText
                scale: root.checked ? 1 : 0.4
                opacity: root.checked ? 1 : 0
                Behavior on scale {
                    enabled: !Theme.reduceMotion
                    NumberAnimation { duration: root.springMs; easing.type: Easing.OutBack; easing.overshoot: 1.2 }
                }
                Behavior on opacity {
                    enabled: !Theme.reduceMotion
                    NumberAnimation { duration: root.springMs }
                }
            }
        }
    }

    // Switch.
    Component {
        id: switchLook
        Item {
            ThemeShape {
                anchors.fill: parent
                shape: "capsule"
                fill: root.checked && !root.gradientFill ? Theme.colors.button
                                                         : (root.checked ? "transparent" : (Theme.colorRevision, Theme.primary(root.hovering ? 0.2 : 0.14)))
                gradient: root.checked && root.gradientFill ? (Theme.gradientRevision, Theme.buttonGradient()) : ({})
            }
            ThemeShape {
                anchors.fill: parent
                shape: "capsule"
                stroke: root.borderColor
            }
            Item {
                width: 11
                height: 11
                y: 2
                x: root.checked ? parent.width - width - 2 : 2
                Behavior on x {
                    enabled: !Theme.reduceMotion
                    NumberAnimation { duration: root.springMs; easing.type: Easing.OutBack; easing.overshoot: 1.1 }
                }
                SoftShadow {
                    anchors.fill: parent
                    anchors.margins: -margin
                    margin: 4
                    radius: 5.5
                    blur: 1
                    offsetY: 0.5
                    color: Qt.rgba(0, 0, 0, 0.25)
                }
                ThemeShape {
                    anchors.fill: parent
                    shape: "circle"
                    fill: "white"
                }
            }
        }
    }
    // qmllint enable unqualified

    // The theme's body text, in the checkbox's own font: a plain text, as a long list's rows each
    // hold a checkbox and most have no label.
    contentItem: Text {
        leftPadding: root.indicator.width + root.spacing
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: Theme.colors.text
        verticalAlignment: Text.AlignVCenter
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1
    }
    FocusRing { control: root }
}
