import QtQuick
import QtQuick.Templates as T
import Tarnel

// The editor of a multi-line text box, made only inside a `TextBox`, which sizes it, scrolls it and
// keeps its cursor in sight. It takes the palette's input and border colours only where the palette
// chooses them, and otherwise the desktop's usual editor look, with the accent ring of every field
// while it has the keys. Tab and Shift+Tab move the focus as in every other control (the window's
// key layer sees to it), so no stored text ever gains a tab from the Tab key.
T.TextArea {
    id: root

    property real cornerRadius: 8
    // The box the editor lies in, set by the box: the frame is drawn over the part of the editor it
    // shows, so that its edges stay in sight.
    property Flickable box: null
    readonly property real frameY: box ? box.contentY : 0
    readonly property real frameHeight: box ? box.height : height
    // How tall the text is laid out, with the padding.
    readonly property real textHeight: contentHeight + topPadding + bottomPadding
    // The text last shown, to tell what the model put in from what was typed.
    property string shownText
    property bool made: false

    readonly property var chosenInput: (Theme.colorRevision, Theme.chosen("input"))
    readonly property var chosenBorder: (Theme.colorRevision, Theme.chosen("border"))
    readonly property real shapeRadius: (Theme.cornerRevision, Theme.radius(cornerRadius))

    // The line with the cursor in sight in the box, with the editor's padding around it, clear of
    // the frame's edges; and, while it has the keys, the box's cursor in the views around the box.
    function keepCursorInSight() {
        if (!box)
            return
        const top = cursorRectangle.y - topPadding
        const bottom = cursorRectangle.y + cursorRectangle.height + bottomPadding
        const most = Math.max(0, Math.max(box.contentHeight, textHeight) - box.height)
        if (top < box.contentY)
            box.contentY = Math.max(0, top)
        else if (bottom > box.contentY + box.height)
            box.contentY = Math.min(most, bottom - box.height)
        if (activeFocus)
            KeyLayer.revealCursorOf(root)
    }

    font: Theme.font
    opacity: enabled ? 1 : 0.45
    color: Theme.colors.text
    selectionColor: Theme.alpha(Theme.colors.accent, 0.35)
    selectedTextColor: Theme.colors.text
    placeholderTextColor: Theme.colors.faintText
    wrapMode: TextEdit.Wrap
    padding: 8
    implicitWidth: 280
    implicitHeight: textHeight
    width: box ? box.width : implicitWidth
    // The whole box takes a click, however little text it holds.
    height: box ? Math.max(box.height, textHeight) : implicitHeight
    activeFocusOnTab: true

    onCursorRectangleChanged: keepCursorInSight()
    // Text the model adds at the end for the user as they work in the box (a paste it appends,
    // dictated words, the tray's clipboard entry while its menu has the keys) comes with the cursor
    // at the text's start, as a new text does; the cursor goes after what was added. A typed or
    // pasted edit always leaves the cursor after what it put in, and a text loaded into a box the
    // user is not in keeps its start in sight.
    onTextChanged: {
        const working = activeFocus || (focus && !Window.active)
        if (made && working && cursorPosition === 0 && selectionEnd === 0 && text.length > shownText.length
                && text.startsWith(shownText))
            cursorPosition = length
        shownText = text
    }
    Component.onCompleted: {
        shownText = text
        made = true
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
