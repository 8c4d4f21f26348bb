import QtQuick
import Tarnel

// The panel's content until the search view takes its place: the themed window ground.
ThemeWindowBackground {
    focus: true
}
