import QtQuick
import Tarnel

// A rule declared under a name the key layer does not know: the lint must refuse it.
Item {
    KeyRules.reachesCustomer: true
}
