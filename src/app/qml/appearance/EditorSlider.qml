import QtQuick
import Tarnel

// A labelled slider for one of the draft's numbers: its title, the slider (140 points) and its
// value text in a 70-point slot. A moved value is snapped by the editor model before it is stored.
Row {
    id: root

    required property ThemeEditorModel editor
    required property string field

    readonly property themeEditorSlider spec: editor.slider(field)
    readonly property string valueText: editor.valueTexts[field] || ""

    objectName: "slider_" + field
    spacing: 8

    ThemeText {
        anchors.verticalCenter: parent.verticalCenter
        text: root.spec.title
        opacity: root.enabled ? 1 : 0.45
    }
    ThemedSlider {
        id: slider
        objectName: "sliderControl"
        anchors.verticalCenter: parent.verticalCenter
        width: 140
        from: root.spec.from
        to: root.spec.to
        stepSize: root.spec.step
        title: root.spec.title
        spokenValue: root.valueText
        onMoved: root.editor.moveSlider(root.field, value)
        Binding on value { value: root.editor.values[root.field] }
    }
    ThemeText {
        objectName: "sliderValue"
        anchors.verticalCenter: parent.verticalCenter
        width: 70
        text: root.valueText
        color: Theme.colors.secondaryText
    }
}
