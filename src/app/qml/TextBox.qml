import QtQuick
import QtQuick.Templates as T
import Tarnel

// Every multi-line text box: the frame around its one editor. Past its most height the text
// scrolls inside, by the wheel and the scroll bar, and the editor's cursor stays in sight as it is
// typed, pasted or moved into, in the box and in every scrolling view around it. The box is as tall
// as its text, from `leastHeight` to `mostHeight`, unless it is given a height.
InnerScroller {
    id: root

    // The editor, the box's one child.
    default property ThemedEditor editor
    readonly property real lineHeight: metrics.lineSpacing
    property real leastHeight: linesTall(2)
    property real mostHeight: Infinity

    // The height of `lines` lines of the editor's text, with its padding.
    function linesTall(lines: real): real {
        return lines * lineHeight + (editor ? editor.topPadding + editor.bottomPadding : 0)
    }

    implicitWidth: editor ? editor.implicitWidth : 280
    implicitHeight: Math.min(mostHeight, Math.max(leastHeight, editor ? editor.textHeight : 0))
    contentWidth: width
    contentHeight: editor ? editor.height : 0
    // While the text fits, the wheel goes on to the view around the box.
    interactive: overflows
    // The box typed in is kept in sight, and each key redraws only what it changed.
    inSight: editor ? editor.activeFocus : false
    T.ScrollBar.vertical: ThemedScrollBar {}

    onEditorChanged: {
        if (!editor)
            return
        editor.parent = root.contentItem
        editor.box = root
    }
    // A box that shrinks, or text that grows past the cursor's line, leaves the cursor where it was
    // in the text: the box follows it there.
    onHeightChanged: if (editor && editor.activeFocus) editor.keepCursorInSight()
    onContentHeightChanged: if (editor && editor.activeFocus) editor.keepCursorInSight()

    FontMetrics {
        id: metrics
        font: root.editor ? root.editor.font : Theme.font
    }
}
