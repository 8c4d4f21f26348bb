import QtQuick
import QtQuick.Templates as T
import Tarnel

// The card of one error or warning: its level, title and summary in a header that opens and
// closes it; open, the detail lines, one fix form per field the check can fix, the override part
// of an overridable error and, for a warning, its acknowledgement. It keeps no state: the
// carousel decides its tint and whether it is open, the model does the rest.
Item {
    id: root

    required property SalesOrderChecks checks
    // The check's row: id, level, title, summary, detail, fix, fixes, overridable, acknowledged.
    required property var item
    required property color tint
    property bool open: false

    signal toggled()

    readonly property bool acknowledged: item.acknowledged === true
    readonly property bool isError: item.level === "error"
    readonly property bool busy: checks.busy
    readonly property bool offersOverridePart: isError && item.overridable === true && !checks.isSubmitted
    // The identities of the open card's forms, as text: a newer answer that leaves them equal
    // keeps the forms and what was typed in them.
    readonly property string formKeys: JSON.stringify((item.fixes || []).map(field => checks.fixFormKey + "\u0000" + field))
    readonly property string overrideKey: offersOverridePart && checks.canOverride ? checks.fixFormKey + "\u0000" + item.id : ""

    implicitHeight: frame.height
    height: implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: item.title

    Rectangle {
        id: frame
        x: 1
        width: root.width - 2
        height: stack.height
        radius: 12
        color: Theme.alpha(root.tint, 0.12)
        border.color: Theme.alpha(root.tint, 0.45)
        border.width: 1.5

        Column {
            id: stack
            width: parent.width

            T.AbstractButton {
                id: header
                objectName: "cardHeader"
                width: stack.width
                focusPolicy: Qt.TabFocus
                implicitHeight: Math.max(132, headerTexts.implicitHeight + 18 + 14)
                Accessible.role: Accessible.Button
                Accessible.name: root.item.title
                Accessible.description: root.open ? "Closes the card" : "Opens the card"
                onClicked: root.toggled()
                background: null
                contentItem: Item {  // qmllint disable deferred-property-id
                    Column {
                        id: headerTexts
                        x: 20
                        y: 18
                        width: header.width - 40
                        spacing: 6
                        ThemeText {
                            objectName: "cardCaption"
                            width: parent.width
                            // The caption's own tracking and capitals on the theme's font.
                            font: {
                                const resolved = (Theme.revision, Theme.fontOf(10.5, "bold", ""))
                                resolved.letterSpacing = 0.8
                                resolved.capitalization = Font.AllUppercase
                                return resolved
                            }
                            // The tint pushed to a readable strength on the card's own ground.
                            color: (Theme.colorRevision, Theme.legible(root.tint))
                            wrapMode: Text.Wrap
                            text: root.isError ? "Error · stops the order"
                                               : (root.acknowledged ? "Warning · acknowledged" : "Warning · review")
                        }
                        ThemeText {
                            width: parent.width
                            size: 19
                            weight: "semibold"
                            wrapMode: Text.Wrap
                            text: root.item.title
                        }
                        ThemeText {
                            width: parent.width
                            size: 13
                            wrapMode: Text.Wrap
                            text: root.item.summary
                        }
                    }
                    ThemeText {
                        objectName: "cardHint"
                        x: 20
                        y: Math.max(headerTexts.y + headerTexts.height + 6, header.height - 14 - height)
                        size: 11
                        color: (Theme.colorRevision, Theme.legible(Theme.colors.secondaryText))
                        text: root.open ? "Close ▴" : (root.item.fix === "" ? "Click for more ▾" : "Click to fix ▾")
                    }
                }
                FocusRing { control: header }
            }

            Loader {
                id: openPart
                x: 20
                active: root.open
                visible: active
                sourceComponent: Column {
                    id: details
                    width: stack.width - 40  // qmllint disable unqualified
                    spacing: 10
                    bottomPadding: 18

                    Repeater {
                        model: root.item.detail  // qmllint disable unqualified
                        delegate: ThemeText {
                            required property string modelData
                            width: details.width  // qmllint disable unqualified
                            size: 12.5
                            color: Theme.colors.secondaryText
                            wrapMode: Text.Wrap
                            text: modelData
                        }
                    }
                    Repeater {
                        // One form per field, rebuilt when the answer's fix-form key changes.
                        model: JSON.parse(root.formKeys)  // qmllint disable unqualified
                        delegate: SalesOrderFixControls {
                            required property string modelData
                            width: details.width  // qmllint disable unqualified
                            checks: root.checks  // qmllint disable unqualified
                            field: modelData.substring(modelData.lastIndexOf("\u0000") + 1)
                        }
                    }
                    Repeater {
                        model: root.overrideKey === "" ? [] : [root.overrideKey]  // qmllint disable unqualified
                        delegate: SalesOrderOverrideForm {
                            width: details.width  // qmllint disable unqualified
                            checks: root.checks  // qmllint disable unqualified
                            item: root.item  // qmllint disable unqualified
                        }
                    }
                    ThemeText {
                        visible: root.offersOverridePart && !root.checks.canOverride  // qmllint disable unqualified
                        width: details.width
                        size: 12
                        color: Theme.colors.secondaryText
                        wrapMode: Text.Wrap
                        text: "Only someone in the override group can override this."
                    }
                    PrimaryButton {
                        objectName: "acknowledgeButton"
                        visible: root.item.level === "warning" && !root.acknowledged  // qmllint disable unqualified
                        enabled: !root.busy  // qmllint disable unqualified
                        small: true
                        text: "Acknowledge and continue"
                        onClicked: root.checks.acknowledge(root.item.id, true)  // qmllint disable unqualified
                    }
                    PlainTextButton {
                        objectName: "undoAcknowledgeButton"
                        visible: root.item.level === "warning" && root.acknowledged  // qmllint disable unqualified
                        enabled: !root.busy  // qmllint disable unqualified
                        size: 12
                        color: Theme.colors.text
                        text: "✓ Acknowledged · undo"
                        onClicked: root.checks.acknowledge(root.item.id, false)  // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
