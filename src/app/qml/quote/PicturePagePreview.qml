import QtQuick
import Tarnel

// One page of a quote picture: with several pages a header naming it and its copy button, then
// the page fitted into 520 points, framed and shadowed. The page drags out as its file while
// pages may be handed out; a page that does not decode shows as a white block.
Column {
    id: root

    // {number, name, source, header, label}, as the sheet's view gives it.
    property var page: ({})
    property bool handsOut: false

    signal copyRequested(int number)

    spacing: 6

    Item {
        visible: root.page.header !== ""
        width: Math.min(520, root.width)
        anchors.horizontalCenter: parent.horizontalCenter
        implicitHeight: copyPage.implicitHeight
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.page.header
            size: 11
            weight: "medium"
            color: Theme.colors.secondaryText
        }
        SecondaryButton {
            id: copyPage
            objectName: "copyPage" + root.page.number
            anchors.right: parent.right
            small: true
            text: "Copy page " + root.page.number
            enabled: root.handsOut
            onClicked: root.copyRequested(root.page.number)
        }
    }

    Item {
        id: frame
        objectName: "pagePreview" + root.page.number
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(520, root.width)
        height: image.status === Image.Ready ? width * image.implicitHeight / Math.max(1, image.implicitWidth) : 200

        Accessible.role: Accessible.Graphic
        Accessible.name: root.page.label

        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -1
            radius: 4
            color: Qt.rgba(0, 0, 0, 0.08)
        }
        Rectangle {
            anchors.fill: parent
            color: "white"
        }
        Image {
            id: image
            anchors.fill: parent
            source: root.page.source
            cache: false
            asynchronous: false
            smooth: true
            mipmap: true
            fillMode: Image.PreserveAspectFit
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: Theme.alpha(Theme.colors.text, 0.15)
        }

        HoverHandler { id: hover }
        HelpTip {
            visible: hover.hovered && !drag.active
            text: "Drag into a message or a folder"
        }
        DragHandler {
            id: drag
            enabled: root.handsOut
            target: null
        }
        Drag.active: drag.active
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.CopyAction
        Drag.mimeData: ({"text/uri-list": root.page.source.toString()})
    }
}
