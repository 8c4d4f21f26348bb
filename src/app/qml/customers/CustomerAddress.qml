import QtQuick
import Tarnel

// One address of a customer: its title with a copy button, and the address as a block of lines;
// an empty address says why it is empty.
Column {
    id: root

    property string title
    property string address
    // A full record: an empty address is truly not there (a directory entry may not have read it).
    property bool isDetail: false

    signal copy(string value, string label)

    spacing: 8

    Item {
        width: parent.width
        implicitHeight: Math.max(heading.implicitHeight, copyButton.visible ? copyButton.implicitHeight : 0)
        SectionLabel {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            label: root.title
        }
        SecondaryButton {
            id: copyButton
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.address !== ""
            small: true
            text: "Copy"
            symbol: "doc.on.doc"
            Accessible.name: "Copy " + root.title.toLowerCase()
            onClicked: root.copy(root.address, root.title)
        }
    }
    ThemeText {
        objectName: "addressText"
        width: parent.width
        text: root.address !== "" ? root.address
                                  : (root.isDetail ? "Not provided" : "Refresh customer to load address")
        size: 12.5
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.ceil(fontInfo.pixelSize * 1.25) + 3
        color: root.address !== "" ? Theme.colors.text : Theme.colors.secondaryText
        wrapMode: Text.Wrap
    }
}
