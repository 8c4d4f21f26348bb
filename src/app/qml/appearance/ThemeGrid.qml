pragma ComponentBehavior: Bound

import QtQuick
import Tarnel

// Theme cards in columns at least 220 points wide, 14 points apart, filling the width.
Grid {
    id: root

    property var cards: []
    // The theme in use and the one being customized: the cards' marks, which change without the cards.
    property string markedID: ""
    property string editingID: ""
    // The window's scheme, for the cards' miniatures.
    property bool dark: false

    // The part of the grid in view (in its own coordinates), widened by a view's height each way:
    // the cards outside it have no body.
    property real shownTop: -Infinity
    property real shownBottom: Infinity

    signal chosen(string id)
    signal menuRequested(var card, Item over, real x, real y, bool fromKeys)

    readonly property int across: Math.max(1, Math.floor((width + columnSpacing) / (220 + columnSpacing)))
    // Whole points, so the cards' shared pictures lie on the pixels and their borders stay sharp.
    readonly property real cellWidth: Math.floor((width - (across - 1) * columnSpacing) / across)

    columns: across
    columnSpacing: 14
    rowSpacing: 14

    // One measure for every card's lines.
    ThemeText {
        id: nameSample
        visible: false
        text: "Ag"
        size: 13
        weight: "semibold"
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1
    }
    ThemeText {
        id: captionSample
        visible: false
        text: "Ag"
        textStyle: "caption"
    }
    FontMetrics {
        id: captionMetrics
        font: captionSample.font
    }

    Repeater {
        model: root.cards
        delegate: ThemeCard {
            id: themeCard
            required property themeCardRow modelData
            objectName: "themeCard-" + modelData.id
            width: root.cellWidth
            card: modelData
            nameHeight: Math.ceil(nameSample.implicitHeight)
            captionLineHeight: Math.ceil(captionMetrics.height)
            near: y + height > root.shownTop && y < root.shownBottom
            inUse: modelData.id === root.markedID
            editing: modelData.id === root.editingID
            dark: root.dark
            onChosen: root.chosen(modelData.id)
            onMenuRequested: (x, y, fromKeys) => root.menuRequested(themeCard.modelData, themeCard, x, y, fromKeys)
        }
    }
}
