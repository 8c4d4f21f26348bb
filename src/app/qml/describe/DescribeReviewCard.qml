import QtQuick
import Tarnel

// The checked proposal before it is applied: the facts taken from the words, the questions, every
// line change by area, the suggested items, the look-ups, assumptions and problems, the subtotal
// and the note. It keeps nothing: every control asks the session, and the next review shows it.
Card {
    id: root

    required property var review
    required property DraftSession session

    signal openSettings()

    readonly property bool locked: root.session.busy

    Accessible.role: Accessible.Grouping
    Accessible.name: "Draft quote"

    Column {
        id: body
        x: 14
        y: 14
        width: root.width - 28
        spacing: 10

        Item {
            width: parent.width
            implicitHeight: title.implicitHeight
            ThemeText {
                id: title
                objectName: "reviewTitle"
                width: parent.width - untilApplied.implicitWidth - 10
                text: root.review.title
                size: 13
                weight: "semibold"
                wrapMode: Text.Wrap
            }
            ThemeText {
                id: untilApplied
                anchors.right: parent.right
                anchors.baseline: title.baseline
                text: "Nothing changes until you apply it"
                size: 11
                color: Theme.colors.secondaryText
            }
        }

        FlowLayout {
            objectName: "reviewDetails"
            visible: root.review.details.length > 0
            availableWidth: body.width
            spacing: 6
            Repeater {
                model: root.review.details
                delegate: DescribeChip {
                    required property string modelData
                    text: modelData
                    tint: Theme.colors.accent
                }
            }
        }

        ThemeText {
            objectName: "reviewMessage"
            width: parent.width
            visible: root.review.message !== ""
            text: root.review.message
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }

        Repeater {
            model: root.review.questions
            delegate: Rectangle {
                id: question
                objectName: "reviewQuestion"
                required property var modelData
                width: body.width // qmllint disable unqualified
                implicitHeight: asked.implicitHeight + 20
                radius: (Theme.cornerRevision, Theme.radius(8))
                color: Theme.alpha(Theme.colors.warning, 0.08)
                Accessible.role: Accessible.Grouping
                Accessible.name: question.modelData.question
                Column {
                    id: asked
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 6
                    ThemeText {
                        width: parent.width
                        text: question.modelData.question
                        size: 12
                        weight: "medium"
                        wrapMode: Text.Wrap
                    }
                    FlowLayout {
                        availableWidth: asked.width
                        spacing: 6
                        Repeater {
                            model: question.modelData.options
                            delegate: SecondaryButton {
                                required property string modelData
                                objectName: "questionOption"
                                small: true
                                text: modelData
                                enabled: !root.locked // qmllint disable unqualified
                                onClicked: root.session.answerQuestion(modelData, question.modelData.question) // qmllint disable unqualified
                            }
                        }
                    }
                }
            }
        }

        Repeater {
            model: root.review.areas
            delegate: Column {
                id: area
                objectName: "reviewArea"
                required property var modelData
                width: body.width // qmllint disable unqualified
                SectionLabel {
                    label: area.modelData.title
                    color: Theme.colors.secondaryText
                }
                Item { width: 1; height: 4 }
                Repeater {
                    model: area.modelData.lines
                    delegate: DescribeLineRow {
                        required property var modelData
                        objectName: "reviewLine"
                        width: body.width // qmllint disable unqualified
                        line: modelData
                        locked: root.locked // qmllint disable unqualified
                        onToggle: sku => root.session.toggle(sku)
                    }
                }
            }
        }

        Column {
            objectName: "reviewSuggestions"
            width: parent.width
            visible: root.review.suggestions.length > 0
            SectionLabel {
                label: "Suggested"
                color: Theme.colors.secondaryText
            }
            Item { width: 1; height: 4 }
            Repeater {
                model: root.review.suggestions
                delegate: Item {
                    id: suggestion
                    required property var modelData
                    width: body.width // qmllint disable unqualified
                    implicitHeight: Math.max(suggested.implicitHeight, add.implicitHeight) + 10
                    ThemeText {
                        y: 5
                        width: 34
                        horizontalAlignment: Text.AlignHCenter
                        text: "\u00B7"
                        size: 12
                        color: Theme.colors.secondaryText
                    }
                    Column {
                        id: suggested
                        x: 42
                        y: 5
                        width: parent.width - x - add.width - 8
                        spacing: 2
                        Item {
                            width: parent.width
                            implicitHeight: suggestedSku.implicitHeight
                            Row {
                                spacing: 8
                                ThemeText {
                                    id: suggestedSku
                                    text: suggestion.modelData.sku
                                    size: 12
                                    weight: "semibold"
                                    design: "monospaced"
                                }
                                ThemeText {
                                    text: suggestion.modelData.quantity
                                    size: 12
                                }
                            }
                            ThemeText {
                                anchors.right: parent.right
                                text: suggestion.modelData.price
                                size: 12
                            }
                        }
                        ThemeText {
                            width: parent.width
                            text: suggestion.modelData.reason
                            size: 11
                            color: Theme.colors.secondaryText
                            wrapMode: Text.Wrap
                        }
                    }
                    SecondaryButton {
                        id: add
                        objectName: "addSuggestion"
                        anchors.right: parent.right
                        y: 5
                        small: true
                        text: "Add"
                        enabled: !root.locked // qmllint disable unqualified
                        Accessible.name: "Add " + suggestion.modelData.sku + " to the draft"
                        onClicked: root.session.addSuggestion(suggestion.modelData.sku) // qmllint disable unqualified
                    }
                }
            }
        }

        FlowLayout {
            objectName: "reviewLookups"
            visible: root.review.lookups.length > 0
            availableWidth: body.width
            spacing: 6
            ThemeText {
                text: "Also asked:"
                size: 11
                color: Theme.colors.secondaryText
            }
            Repeater {
                model: root.review.lookups
                delegate: SecondaryButton {
                    required property var modelData
                    objectName: "lookUp"
                    small: true
                    symbol: "magnifyingglass"
                    text: modelData.title
                    enabled: !root.locked // qmllint disable unqualified
                    onClicked: if (root.session.lookUp(modelData.command)) root.openSettings() // qmllint disable unqualified
                }
            }
        }

        DescribeNotes {
            objectName: "reviewAssumptions"
            width: parent.width
            visible: root.review.assumptions.length > 0
            title: "Assumed"
            items: root.review.assumptions
        }
        DescribeNotes {
            objectName: "reviewProblems"
            width: parent.width
            visible: root.review.problems.length > 0
            items: root.review.problems
            tint: Theme.colors.warning
        }

        PaneDivider {
            vertical: false
            width: parent.width
        }

        Item {
            width: parent.width
            implicitHeight: subtotal.implicitHeight
            SectionLabel {
                anchors.verticalCenter: parent.verticalCenter
                label: "Cabinets"
                color: Theme.colors.secondaryText
            }
            ThemeText {
                id: subtotal
                objectName: "reviewSubtotal"
                anchors.right: parent.right
                text: root.review.subtotal
                size: 16
                weight: "semibold"
                design: "rounded"
            }
        }

        ThemeText {
            objectName: "reviewNote"
            width: parent.width
            text: root.review.note
            size: 11
            color: Theme.colors.secondaryText
            wrapMode: Text.Wrap
        }
    }

    implicitHeight: body.implicitHeight + 28
}
