import QtQuick
import Tarnel

// The switch that heads the assistant's window: its title in semibold, and the keys stay in the
// window's field when it is clicked.
ThemedSwitch {
    focusPolicy: Qt.NoFocus
    strong: true
}
