import QtQuick
import Tarnel

// The components of a composite item with the available stock of each, as `ItemTexts::detail`
// gives them; build capacity is not worked out.
Column {
    id: root

    // {read, rows, unconfirmed, dashNote}
    property var section: ({})
    property string basis: "physical"
    property bool refreshing: false

    readonly property var rows: section.rows || []

    spacing: 12

    PaneDivider { vertical: false; width: parent.width }
    Item {
        width: parent.width
        implicitHeight: componentsLabel.implicitHeight
        SectionLabel { id: componentsLabel; label: "Component inventory" }
        ThemeText {
            anchors.right: parent.right
            anchors.verticalCenter: componentsLabel.verticalCenter
            text: "Available \u00B7 " + root.basis
            size: 11
            color: Theme.colors.secondaryText
        }
    }
    ThemeText {
        visible: !root.section.read
        text: root.refreshing ? "Loading component inventory\u2026" : "Component inventory was not provided. Refresh to try again."
        size: 11
        color: Theme.colors.secondaryText
    }
    Repeater {
        model: root.section.read ? root.rows : []
        delegate: Item {
            id: component
            required property var modelData
            width: parent.width
            implicitHeight: Math.max(leftColumn.implicitHeight, rightColumn.implicitHeight)
            Column {
                id: leftColumn
                width: parent.width - rightColumn.width - 16
                spacing: 4
                TextEdit {
                    readOnly: true
                    selectByMouse: true
                    text: component.modelData.name
                    font: (Theme.revision, Theme.fontOf(12, "medium", ""))
                    color: Theme.colors.text
                    width: parent.width
                    wrapMode: TextEdit.Wrap
                }
                ThemeText {
                    visible: component.modelData.sku !== ""
                    text: component.modelData.sku
                    size: 11
                    design: "monospaced"
                    color: Theme.colors.secondaryText
                }
                ThemeText { text: component.modelData.usage; size: 11; color: Theme.colors.secondaryText }
                ThemeText {
                    visible: component.modelData.error !== ""
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: component.modelData.error
                    size: 11
                    color: Theme.colors.warning
                }
            }
            Column {
                id: rightColumn
                anchors.right: parent.right
                spacing: 4
                Text {
                    anchors.right: parent.right
                    text: component.modelData.figure
                    textFormat: Text.PlainText
                    font: (Theme.revision, Theme.fontOf(20, "medium", "rounded"))
                    color: Theme.colors.accent
                }
                ThemeText { anchors.right: parent.right; text: component.modelData.unit; size: 11; color: Theme.colors.secondaryText }
            }
        }
    }
    ThemeText {
        visible: root.section.read === true && (root.section.unconfirmed || "") !== ""
        width: parent.width
        wrapMode: Text.Wrap
        text: root.section.unconfirmed || ""
        size: 11
        color: Theme.colors.warning
    }
    ThemeText {
        visible: root.section.read === true && (root.section.unconfirmed || "") === "" && root.rows.length === 0
        text: "No inventory-tracked components."
        size: 11
        color: Theme.colors.secondaryText
    }
    ThemeText {
        visible: root.section.read === true && root.rows.length > 0 && root.section.dashNote === true
        width: parent.width
        wrapMode: Text.Wrap
        text: "A dash means available stock could not be confirmed for this basis."
        size: 11
        color: Theme.colors.secondaryText
    }
    ThemeText {
        visible: root.section.read === true && root.rows.length > 0
        width: parent.width
        wrapMode: Text.Wrap
        text: "Counts are for individual components. Build capacity is not calculated."
        size: 11
        color: Theme.colors.secondaryText
    }
}
