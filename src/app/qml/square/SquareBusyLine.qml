import QtQuick
import Tarnel

// A write of a row on its way or held: a small spinner and the row's status line.
Row {
    id: root

    required property string text

    spacing: 6
    Spinner {
        anchors.verticalCenter: parent.verticalCenter
        size: 12
    }
    ThemeText {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        size: 11.5
        color: (Theme.colorRevision, Theme.primary(0.7))
    }
}
