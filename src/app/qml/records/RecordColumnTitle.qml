import QtQuick
import Tarnel

// A column title above the lines of the record editor.
ThemeText {
    size: 11
    weight: "medium"
    color: Theme.colors.secondaryText
    elide: Text.ElideRight
}
