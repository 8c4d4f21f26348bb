import QtQuick
import QtQuick.Templates as T
import Tarnel

// A text field in the theme's field look; where the theme keeps the default look, the desktop's
// usual rounded field.
T.TextField {
    id: root

    readonly property bool platformLook: (Theme.colorRevision, Theme.drawsNativeField())
    readonly property bool underline: Theme.look.fields === "underline"
    font: Theme.font
    opacity: enabled ? 1 : 0.45
    color: Theme.colors.text
    selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
    selectedTextColor: Theme.colors.text
    placeholderTextColor: Theme.colors.faintText
    verticalAlignment: TextInput.AlignVCenter
    leftPadding: platformLook ? 8 : (underline ? 2 : 6)
    rightPadding: leftPadding
    topPadding: platformLook ? 4 : 3
    bottomPadding: topPadding
    implicitWidth: 180
    implicitHeight: Math.max(22, contentHeight + topPadding + bottomPadding)

    // Made the first time the field is empty and kept: a long list's rows each hold a filled field.
    Loader {
        id: placeholder
        // The length rather than the text: reading the text makes a string at every edit or bind.
        readonly property bool empty: root.length === 0 && root.preeditText.length === 0
        x: root.leftPadding
        width: root.width - root.leftPadding - root.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        active: empty || status !== Loader.Null
        sourceComponent: Text {
            objectName: "placeholder"
            visible: placeholder.empty  // qmllint disable unqualified
            text: root.placeholderText  // qmllint disable unqualified
            font: root.font  // qmllint disable unqualified
            color: root.placeholderTextColor  // qmllint disable unqualified
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }

    // Only the look in use is made: a long list's rows each hold a field.
    background: Loader {
        sourceComponent: root.platformLook ? desktopLook : themeLook
    }
    // The looks read the field's ids, which the linter does not follow into them.
    // qmllint disable unqualified
    // The desktop's own field: a raised fill, a hairline and a focus ring in the accent.
    Component {
        id: desktopLook
        ThemeShape {
            radius: 6
            fill: Theme.dark ? Theme.primary(0.08) : "white"
            stroke: root.activeFocus ? Theme.colors.accent : Theme.primary(Theme.dark ? 0.18 : 0.2)
            strokeWidth: root.activeFocus ? 2 : 1
        }
    }
    Component {
        id: themeLook
        FieldChrome {
            hovering: false
            focused: root.activeFocus
        }
    }
    // qmllint enable unqualified
}
