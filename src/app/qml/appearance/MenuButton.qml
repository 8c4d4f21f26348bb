import QtQuick
import QtQuick.Templates as T
import Tarnel

// The borderless ellipsis button that opens a menu; Tab reaches it, Space or Return opens it.
T.Button {
    id: root
    focusPolicy: Qt.TabFocus

    property string title

    implicitWidth: 22
    implicitHeight: 22
    padding: 0
    hoverEnabled: true

    Accessible.role: Accessible.ButtonMenu
    Accessible.name: title

    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            name: "ellipsis.circle"
            size: 16
            color: root.hovered ? Theme.colors.text : Theme.colors.secondaryText
        }
    }
    background: null
    FocusRing { control: root }
}
