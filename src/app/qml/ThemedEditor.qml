import QtQuick
import QtQuick.Templates as T
import Tarnel

// A multi-line editor; it takes the palette's input and border colours only where the palette
// chooses them, and otherwise the desktop's usual editor look, with the accent ring of every field
// while it has the keys. Tab and Shift+Tab move the focus as in every other control (the window's
// key layer sees to it), so no stored text ever gains a tab from the Tab key.
T.TextArea {
    id: root

    property real cornerRadius: 8
    // Where the frame is drawn: over the whole editor, unless a scroller around it shows a part of
    // it, where the frame follows that part so that its edges stay in sight.
    property real frameY: 0
    property real frameHeight: height
    // The scroller the editor lies in when it grows past its room: the line with the cursor stays
    // in sight in it, with the editor's padding around it, clear of the frame's edges.
    property Flickable scroller: null

    readonly property var chosenInput: (Theme.colorRevision, Theme.chosen("input"))
    readonly property var chosenBorder: (Theme.colorRevision, Theme.chosen("border"))
    readonly property real shapeRadius: (Theme.cornerRevision, Theme.radius(cornerRadius))

    font: Theme.font
    opacity: enabled ? 1 : 0.45
    color: Theme.colors.text
    selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
    selectedTextColor: Theme.colors.text
    placeholderTextColor: Theme.colors.faintText
    wrapMode: TextEdit.Wrap
    padding: 8
    implicitWidth: 280
    implicitHeight: Math.max(80, contentHeight + topPadding + bottomPadding)
    activeFocusOnTab: true

    onCursorRectangleChanged: {
        if (!scroller)
            return
        const top = cursorRectangle.y - topPadding
        const bottom = cursorRectangle.y + cursorRectangle.height + bottomPadding
        const most = Math.max(0, scroller.contentHeight - scroller.height)
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top)
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(most, bottom - scroller.height)
    }

    Text {
        objectName: "placeholder"
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        visible: root.text.length === 0 && root.preeditText.length === 0
        text: root.placeholderText
        font: root.font
        color: root.placeholderTextColor
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    // The focus ring of every field: the border turns to the accent while the keys are here.
    background: ThemeShape {
        objectName: "editorFrame"
        y: root.frameY
        width: root.width
        height: root.frameHeight
        radius: root.shapeRadius
        fill: root.chosenInput !== undefined ? root.chosenInput : (Theme.dark ? Theme.primary(0.06) : "white")
        stroke: root.activeFocus ? Theme.colors.accent
                                 : (root.chosenBorder !== undefined ? root.chosenBorder : (root.chosenInput !== undefined ? "transparent" : (Theme.colorRevision, Theme.primary(0.14))))
        strokeWidth: root.activeFocus ? 2 : 1
    }
}
