import QtQuick
import QtQuick.Templates as T
import Tarnel

// The search panel's warning while the live Square import is red: two lines in the danger colour
// on a faint wash of it; pressing it opens the Square review list. Takes no room otherwise.
T.AbstractButton {
    id: root

    required property SquareSalesModel model

    visible: model.bannerText !== ""
    implicitHeight: visible ? label.implicitHeight + 14 : 0
    focusPolicy: Qt.TabFocus
    Accessible.name: model.bannerText
    onClicked: model.openReview()

    Rectangle {
        anchors.fill: parent
        color: Theme.alpha(LevelColors.error, Theme.dark ? 0.12 : 0.09)
    }
    Row {
        x: 22
        y: 7
        width: root.width - 44
        spacing: 6
        SymbolIcon {
            id: symbol
            name: "exclamationmark.octagon"
            size: 13
            color: LevelColors.error
        }
        ThemeText {
            id: label
            width: parent.width - symbol.width - 6
            text: root.model.bannerText
            size: 11.5
            weight: "medium"
            color: LevelColors.error
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
    FocusRing {
        control: root
        anchors.margins: 1
    }
    HelpTip {
        visible: root.hovered
        text: "Open the Square review list. Taking payment is never blocked."
    }
}
