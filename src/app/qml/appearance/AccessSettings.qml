import QtQuick
import QtQuick.Templates as T
import Tarnel

// The Auto & access tab: light or dark and its schedule, the text size and the accessibility
// switches, and appearance sync with the account. Every change is stored at once.
Flickable {
    id: root
    objectName: "accessSettings"

    required property AppModel model
    property AppearanceSyncModel sync: null

    signal applyAppearance()
    // A sentence for the window's notice line.
    signal notice(string text)

    contentWidth: width
    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    T.ScrollBar.vertical: ThemedScrollBar {}

    AppearanceChoices {
        id: mode
        model: root.model
        // A mode changed while the tab shows, here or elsewhere, is applied to the windows.
        onChanged: if (appearance !== lastMode) {
            lastMode = appearance
            root.applyAppearance()
        }
        property string lastMode: ""
        Component.onCompleted: lastMode = appearance
    }
    AccessChoices { id: access }

    function setTime(light: bool, minute: int) {
        const stored = light ? access.setLightFrom(minute) : access.setDarkFrom(minute)
        if (stored) root.applyAppearance()
        else root.notice(access.scheduleClash())
    }

    component Caption: ThemeText {
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
    component SwitchRow: Column {
        id: switchRow
        required property string title
        required property string key
        required property string note
        width: parent.width
        spacing: 3
        ThemedSwitch {
            objectName: "switch-" + switchRow.key
            text: switchRow.title
            checked: (access.revision, access[switchRow.key]) // qmllint disable unqualified
            onToggled: access.setSwitch(switchRow.key, checked) // qmllint disable unqualified
        }
        ThemeText {
            x: 20
            width: parent.width - 20
            text: switchRow.note
            textStyle: "caption"
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }

    Column {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 18

        ThemedGroupBox {
            width: parent.width
            title: "Light and dark"
            symbol: "circle.lefthalf.filled"

            Dropdown {
                objectName: "modeMenu"
                title: "Light or dark"
                options: mode.appearanceOptions
                selection: mode.appearance
                onChosen: value => {
                    mode.chooseAppearance(value)
                    selection = Qt.binding(() => mode.appearance)
                }
            }
            Row {
                objectName: "scheduleTimes"
                visible: mode.appearance === "scheduled"
                spacing: 20
                Row {
                    spacing: 8
                    ThemeText { anchors.verticalCenter: parent.verticalCenter; text: "Light from" }
                    TimeField {
                        objectName: "lightFrom"
                        title: "Light from"
                        minutes: access.lightFrom
                        onEdited: minute => root.setTime(true, minute)
                    }
                }
                Row {
                    spacing: 8
                    ThemeText { anchors.verticalCenter: parent.verticalCenter; text: "Dark from" }
                    TimeField {
                        objectName: "darkFrom"
                        title: "Dark from"
                        minutes: access.darkFrom
                        onEdited: minute => root.setTime(false, minute)
                    }
                }
            }
            Caption {
                objectName: "modeNote"
                text: (access.revision, access.modeNote(mode.appearance))
            }
        }

        ThemedGroupBox {
            width: parent.width
            title: "Accessibility"
            symbol: "accessibility"

            Row {
                spacing: 10
                ThemeText { anchors.verticalCenter: parent.verticalCenter; text: "Text size" }
                ThemedSlider {
                    objectName: "textSizeSlider"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 220
                    title: "Text size"
                    from: 0.85
                    to: 1.4
                    stepSize: 0.05
                    snapMode: T.Slider.SnapAlways
                    value: access.textSize
                    spokenValue: access.textPercent.replace("%", " percent")
                    onMoved: {
                        access.setTextSize(value)
                        value = Qt.binding(() => access.textSize)
                    }
                }
                ThemeText {
                    objectName: "textSizeValue"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    text: access.textPercent
                    design: "monospaced"
                }
            }
            SwitchRow { title: "Bolder text"; key: "boldText"; note: "Every label and value a step heavier." }
            SwitchRow {
                title: "Increase contrast"
                key: "increaseContrast"
                note: "Stronger text, borders, and colors in every theme. It's also on whenever the desktop asks for high contrast."
            }
            SwitchRow {
                title: "Reduce motion"
                key: "reduceMotion"
                note: "No animated checkboxes, hover fades, sliding panes, or moving backgrounds: a theme's effects hold still. It's also on whenever the desktop asks for reduced motion."
            }
            SwitchRow { title: "Underline links"; key: "underlineLinks"; note: "Links are underlined, not only colored." }
            SecondaryButton {
                objectName: "resetAccessibility"
                text: "Reset text and accessibility"
                onClicked: access.reset()
            }
        }

        ThemedGroupBox {
            objectName: "accountBox"
            visible: root.sync !== null
            width: parent.width
            title: "Your Brimmoral account"
            symbol: "arrow.triangle.2.circlepath"
            Loader {
                width: parent.width
                active: root.sync !== null
                sourceComponent: AppearanceSyncSettings {
                    sync: root.sync // qmllint disable unqualified
                    onApplyAppearance: root.applyAppearance() // qmllint disable unqualified
                }
            }
        }

        Caption {
            objectName: "closingNote"
            text: (root.sync !== null && root.sync.isOn)
                  ? "These settings are kept with your Brimmoral account and on this computer. Quote pictures always print in their own colors, whatever the theme."
                  : "These settings are kept on this computer. Quote pictures always print in their own colors, whatever the theme."
        }
    }
}
