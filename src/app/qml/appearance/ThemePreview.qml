import QtQuick
import Tarnel

// A miniature window in one theme's own colours: a title bar, a sidebar of three rows and a content
// pane with text lines and a button, shaped by the theme's corners and its header, selection and
// button looks. `card` is the theme's look (the gallery's card's, or the editor's), worked out
// already; the picture is painted in C++ as one item.
ThemeMiniature {
    implicitHeight: 104
    Accessible.ignored: true
    // The outline follows the window's scheme alone.
    frame: (Theme.colorRevision, Theme.primary(0.12))
}
