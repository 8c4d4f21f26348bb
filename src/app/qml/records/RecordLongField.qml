import QtQuick
import QtQuick.Templates as T
import Tarnel

// A label above a multi-line field of the record form that grows from two lines to `mostLines`
// (six unless told) and then scrolls.
Column {
    id: root

    property string label
    property string text
    property bool locked
    property int mostLines: 6
    // The field's box, which the sheet keeps in sight.
    readonly property Item box: frame

    signal edited(string text)

    spacing: 4

    ThemeText {
        size: 11.5
        weight: "medium"
        color: Theme.colors.secondaryText
        text: root.label
    }
    FontMetrics {
        id: metrics
        font: editor.font
    }
    InnerScroller {
        id: frame
        readonly property real lineHeight: metrics.lineSpacing
        width: root.width
        height: Math.min(Math.max(editor.implicitHeight, 2 * lineHeight + 16), root.mostLines * lineHeight + 16)
        contentWidth: width
        contentHeight: editor.implicitHeight
        T.ScrollBar.vertical: ThemedScrollBar {}

        ThemedEditor {
            id: editor
            objectName: "field_" + root.label
            width: frame.width
            frameY: frame.contentY
            frameHeight: frame.height
            implicitHeight: Math.max(2 * frame.lineHeight + 16, contentHeight + topPadding + bottomPadding)
            enabled: !root.locked
            text: root.text
            textFormat: TextEdit.PlainText
            Accessible.name: root.label
            // The model already holds a text it gives back; writing it again would move the cursor.
            onTextChanged: if (text !== root.text) root.edited(text)
            // The line with the cursor stays in sight with the editor's padding around it, clear of
            // the frame's edges.
            onCursorRectangleChanged: {
                const top = cursorRectangle.y - topPadding
                const bottom = cursorRectangle.y + cursorRectangle.height + bottomPadding
                const most = Math.max(0, frame.contentHeight - frame.height)
                if (top < frame.contentY)
                    frame.contentY = Math.max(0, top)
                else if (bottom > frame.contentY + frame.height)
                    frame.contentY = Math.min(most, bottom - frame.height)
            }
        }
    }
}
