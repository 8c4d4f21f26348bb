import QtQuick
import Tarnel

// A customer's or contact's name, coloured by the theme's name look (or its chosen heading colour).
TitleLabel {
    property real size: 13
    property string weight: ""

    readonly property var nameStyle: (Theme.gradientRevision, Theme.nameStyle())
    readonly property var chosenHeading: (Theme.colorRevision, Theme.chosen("heading"))

    font: (Theme.revision, Theme.fontOf(size, weight, ""))
    gradient: nameStyle.stops !== undefined ? nameStyle : ({})
    color: nameStyle.stops !== undefined ? Theme.colors.accent
                                         : (chosenHeading !== undefined ? chosenHeading : Theme.colors.text)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
