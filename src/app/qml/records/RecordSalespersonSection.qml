import QtQuick
import Tarnel

// The record's salesperson: a picker for quotes, sales orders and invoices, else a read-only fact.
// "None" is offered only while the record has no salesperson, since one can't be cleared here.
Column {
    id: root

    required property RecordEditModel edit
    property bool locked

    readonly property var record: edit.record
    readonly property var kind: edit.kindFacts
    readonly property var fields: edit.fields
    readonly property var people: edit.salespersonOptions
    readonly property bool picks: kind.editsSalesperson === true
    readonly property var options: people.map(person => ({ title: person.name, value: person.id }))

    spacing: root.picks ? 4 : 2
    visible: root.picks || root.record.hasSalesperson === true

    ThemeText {
        size: 11
        weight: "medium"
        color: Theme.colors.secondaryText
        text: "Salesperson"
    }
    Dropdown {
        objectName: "salespersonPicker"
        visible: root.picks
        width: Math.min(280, root.width)
        showsTitle: false
        title: "Salesperson"
        enabled: !root.locked && (root.edit.salespeopleRead || root.record.hasSalesperson === true)
        options: root.options
        selection: root.fields.salespersonID
        onChosen: value => root.edit.chooseSalesperson(value)
    }
    ThemeText {
        objectName: "salespersonFact"
        visible: !root.picks
        size: 12
        text: root.record.salespersonName || ""
    }
    ThemeText {
        objectName: "salespersonWarning"
        visible: root.picks && root.edit.salespersonWarning !== ""
        width: root.width
        size: 11
        color: Theme.colors.warning
        wrapMode: Text.Wrap
        text: root.edit.salespersonWarning
    }
    ThemeText {
        objectName: "salespeopleNote"
        visible: root.picks && text !== ""
        width: root.width
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: root.edit.salespeopleMessage !== "" ? root.edit.salespeopleMessage
              : (!root.edit.salespeopleRead && root.edit.hasOriginal ? "Reading the salespeople…" : "")
    }
}
