import QtQuick
import QtQuick.Templates as T
import Tarnel

// The passed checks without a note under one disclosure headed by their count. A check that
// names a field offers "Change", which opens its one fix form until the check leaves the list.
Column {
    id: root

    required property SalesOrderChecks checks
    property color tint: LevelColors.pass

    property bool expanded: false
    // The id of the check whose fix form is open; never reset.
    property string changing: ""

    readonly property int count: checks.passed.count

    spacing: 0

    T.AbstractButton {
        id: heading
        objectName: "passedHeading"
        focusPolicy: Qt.TabFocus
        implicitWidth: headingText.implicitWidth + 20
        implicitHeight: Math.max(22, headingText.implicitHeight + 4)
        Accessible.role: Accessible.Button
        Accessible.name: headingText.text
        Accessible.description: root.expanded ? "Hides the passed checks" : "Shows the passed checks"
        onClicked: root.expanded = !root.expanded
        background: null
        contentItem: Row {  // qmllint disable deferred-property-id
            spacing: 6
            ThemeText {
                anchors.verticalCenter: parent.verticalCenter
                size: 9
                color: root.tint
                text: root.expanded ? "▾" : "▸"
            }
            ThemeText {
                id: headingText
                objectName: "passedTitle"
                anchors.verticalCenter: parent.verticalCenter
                size: 12
                color: root.tint
                text: "✓ " + root.count + " check" + (root.count === 1 ? "" : "s") + " passed"
            }
        }
        FocusRing { control: heading }
    }

    Loader {
        active: root.expanded
        visible: active
        width: root.width
        sourceComponent: Column {
            id: entries
            topPadding: 6
            spacing: 6
            width: root.width  // qmllint disable unqualified

            Repeater {
                model: root.checks.passed  // qmllint disable unqualified
                delegate: Column {
                    id: entry
                    objectName: "passedEntry"
                    required property var check
                    // The open form's identity as text, so an equal answer keeps it.
                    readonly property string formKey: entry.check.fix !== "" && root.changing === entry.check.id
                                                      ? root.checks.fixFormKey : ""
                    width: entries.width  // qmllint disable unqualified
                    spacing: 4
                    Row {
                        width: entry.width
                        spacing: 8
                        ThemeText {
                            id: title
                            size: 12
                            weight: "semibold"
                            text: entry.check.title
                        }
                        ThemeText {
                            width: Math.max(0, entry.width - title.width - (change.visible ? change.width + 8 : 0) - 8)
                            size: 12
                            color: Theme.colors.secondaryText
                            wrapMode: Text.Wrap
                            text: entry.check.summary
                        }
                        PlainTextButton {
                            id: change
                            objectName: "passedChange"
                            visible: entry.check.fix !== "" && !root.checks.isSubmitted && root.changing !== entry.check.id
                            size: 11
                            text: "Change"
                            Accessible.name: "Change " + entry.check.title
                            onClicked: root.changing = entry.check.id  // qmllint disable unqualified
                        }
                    }
                    Repeater {
                        model: entry.formKey === "" ? [] : [entry.formKey]
                        delegate: SalesOrderFixControls {
                            width: entry.width  // qmllint disable unqualified
                            checks: root.checks  // qmllint disable unqualified
                            field: entry.check.fix  // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }
}
