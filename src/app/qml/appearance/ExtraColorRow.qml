import QtQuick
import Tarnel

// One extra colour of the look being edited: automatic until it is set, translucent if wished.
ColorRow {
    extra: true
}
