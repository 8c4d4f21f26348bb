import QtQuick

// The panel's content until the search view takes its place.
Item {
    focus: true
}
