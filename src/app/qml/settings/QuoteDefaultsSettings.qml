import QtQuick.Layouts
import Tarnel

// Its rows join with the section they belong to.
ColumnLayout {
    required property AppModel model
}
