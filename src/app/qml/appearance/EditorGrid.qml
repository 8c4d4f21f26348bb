import QtQuick
import QtQuick.Layouts

// The grid every option section lays its controls in: two columns on the leading side.
GridLayout {
    width: parent ? parent.width : implicitWidth
    columns: 2
    columnSpacing: 28
    rowSpacing: 12
}
