import QtQuick
import Tarnel

// A titled card framing one section of the quote composer: the small heading, then the content.
Card {
    id: root

    property string title
    default property alias sectionContent: column.data

    implicitHeight: column.implicitHeight + 28

    Column {
        id: column
        x: 14
        y: 14
        width: root.width - 28
        spacing: 11
        SectionLabel {
            label: root.title
            opacity: 0.8
        }
    }
}
