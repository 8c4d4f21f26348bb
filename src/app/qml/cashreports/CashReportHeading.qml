import QtQuick
import Tarnel

// A section heading of the Form 8300 editor, with its note.
Column {
    id: root

    required property string title
    property string note: ""

    spacing: 2

    SectionLabel {
        label: root.title
    }
    ThemeText {
        width: parent.width
        visible: root.note !== ""
        text: root.note
        size: 11
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
}
