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

    signal chosen(string id)
    signal menuRequested(var card, Item over, real x, real y, bool fromKeys)

    readonly property int across: Math.max(1, Math.floor((width + columnSpacing) / (220 + columnSpacing)))
    readonly property real cellWidth: (width - (across - 1) * columnSpacing) / across

    columns: across
    columnSpacing: 14
    rowSpacing: 14

    Repeater {
        model: root.cards
        delegate: ThemeCard {
            id: themeCard
            required property var modelData
            objectName: "themeCard-" + modelData.id
            width: root.cellWidth
            card: modelData
            inUse: modelData.id === root.markedID
            editing: modelData.id === root.editingID
            onChosen: root.chosen(modelData.id)
            onMenuRequested: (x, y, fromKeys) => root.menuRequested(themeCard.modelData, themeCard, x, y, fromKeys)
        }
    }
}
