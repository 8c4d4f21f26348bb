import QtQuick
import Tarnel

// A control's help tip made only while the pointer is over the control: for the controls of a
// long list's rows, which would otherwise each make a tip that never shows. Fills its control.
Loader {
    id: root

    property string text
    property bool hovered: false

    anchors.fill: parent
    active: hovered && text !== ""
    sourceComponent: HelpTip {
        text: root.text  // qmllint disable unqualified
        visible: true
    }
}
