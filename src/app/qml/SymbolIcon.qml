import QtQuick
import Tarnel

// A symbol of the application's icon set in one colour, at the theme's icon weight.
Image {
    id: root

    property string name
    property color color: Theme.colors.text
    property real size: 16
    // Drawn from its first showing on: the views hidden at the start hold symbols no one sees yet.
    property bool shownOnce: false

    width: size
    height: size
    sourceSize.width: Math.ceil(size * 2)
    sourceSize.height: Math.ceil(size * 2)
    smooth: true
    fillMode: Image.PreserveAspectFit
    onVisibleChanged: if (visible) shownOnce = true
    // One shown from the start is kept too when it is hidden later.
    Component.onCompleted: if (visible) shownOnce = true
    source: name === "" || !(visible || shownOnce) ? "" : (Theme.revision, Theme.symbolSource(name, color))
    Accessible.ignored: true
}
