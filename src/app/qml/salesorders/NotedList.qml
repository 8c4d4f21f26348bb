import QtQuick
import Tarnel

// The passed checks that carry a note, each as a card tinted by its note: strong ones are worth
// asking the customer about, info ones are a note. A check that names a field offers "Add" or
// "Change", which opens its fix forms under the card until the check leaves the list.
Column {
    id: root

    required property SalesOrderChecks checks

    // The id of the check whose fix forms are open; never reset.
    property string changing: ""

    spacing: 6

    Repeater {
        model: root.checks.noted
        delegate: Rectangle {
            id: card
            objectName: "notedCard"
            required property var check
            readonly property color tint: LevelColors.note(card.check.note)
            readonly property bool strong: card.check.note === "strong"
            // The open forms' identities as text, so an equal answer keeps them.
            readonly property string formKeys: root.changing === card.check.id  // qmllint disable unqualified
                ? JSON.stringify((card.check.fixes || []).map(field => root.checks.fixFormKey + "\u0000" + field)) : "[]"
            width: root.width  // qmllint disable unqualified
            height: content.height + 18
            radius: 10
            color: Theme.alpha(card.tint, 0.10)
            border.color: Theme.alpha(card.tint, 0.35)
            border.width: 1
            Accessible.role: Accessible.Grouping
            Accessible.name: card.check.title

            Column {
                id: content
                x: 12
                y: 9
                width: card.width - 24
                spacing: 4

                Row {
                    width: content.width
                    spacing: 8
                    SymbolIcon {
                        id: icon
                        name: card.strong ? "exclamationmark.circle.fill" : "info.circle.fill"
                        color: card.tint
                        size: 14
                        Accessible.ignored: false
                        Accessible.role: Accessible.Graphic
                        Accessible.name: card.strong ? "Passed, worth asking about" : "Passed, a note"
                    }
                    Column {
                        width: content.width - icon.width - (fixButton.visible ? fixButton.width + 8 : 0) - 8
                        spacing: 2
                        ThemeText {
                            width: parent.width
                            size: 12
                            weight: "semibold"
                            wrapMode: Text.Wrap
                            text: card.check.title
                        }
                        ThemeText {
                            width: parent.width
                            size: 12
                            color: Theme.colors.secondaryText
                            wrapMode: Text.Wrap
                            text: card.check.summary
                        }
                        Repeater {
                            model: card.check.detail
                            delegate: ThemeText {
                                required property string modelData
                                width: parent.width
                                size: 11.5
                                color: Theme.colors.secondaryText
                                wrapMode: Text.Wrap
                                text: modelData
                            }
                        }
                    }
                    PlainTextButton {
                        id: fixButton
                        objectName: "notedFix"
                        visible: card.check.fix !== "" && !root.checks.isSubmitted && root.changing !== card.check.id
                        size: 11
                        text: card.check.contact ? "Add" : "Change"
                        Accessible.name: text + " " + card.check.title
                        onClicked: root.changing = card.check.id  // qmllint disable unqualified
                    }
                }
                Repeater {
                    model: JSON.parse(card.formKeys)
                    delegate: SalesOrderFixControls {
                        required property string modelData
                        width: content.width  // qmllint disable unqualified
                        checks: root.checks  // qmllint disable unqualified
                        field: modelData.substring(modelData.lastIndexOf("\u0000") + 1)
                    }
                }
            }
        }
    }
}
