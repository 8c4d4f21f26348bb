import QtQuick
import Tarnel

// A labelled field of the Form 8300 editor over one field path: the label, the text field with
// its outline, and the problem filed under exactly this path. It reads the form at the path and
// writes each keystroke through the model; secret fields never show what was typed.
Column {
    id: root

    required property CashReportModel reports
    required property string label
    required property string path
    property string prompt: ""
    property bool secret: false
    readonly property alias field: input

    spacing: 4

    ThemeText {
        width: parent.width
        text: root.label
        size: 11.5
        weight: "medium"
        color: Theme.colors.secondaryText
        elide: Text.ElideRight
    }
    ThemedField {
        id: input
        objectName: "cashField_" + root.path
        width: parent.width
        placeholderText: root.prompt
        echoMode: root.secret ? TextInput.Password : TextInput.Normal
        text: (root.reports.revision, root.reports.text(root.path))
        Accessible.name: root.label
        // The model gives back what was typed; writing it again would move the cursor.
        onTextEdited: root.reports.setText(root.path, text)
        CashReportMark { marked: (root.reports.revision, root.reports.marked(root.path)) }
    }
    ThemeText {
        objectName: "cashProblem_" + root.path
        width: parent.width
        visible: text !== ""
        text: (root.reports.revision, root.reports.problem(root.path))
        size: 11
        color: Theme.colors.danger
        wrapMode: Text.Wrap
    }
}
