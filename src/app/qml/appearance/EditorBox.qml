import QtQuick
import Tarnel

// One titled section of the theme editor, as wide as the column of sections.
ThemedGroupBox {
    width: parent ? parent.width : implicitWidth
    padding: 10
}
