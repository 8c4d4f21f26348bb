import QtQuick
import Tarnel

// The cabinet list sheet over a plain window ground, open, as the quote composer hosts it.
ThemeWindowBackground {
    id: root

    required property CabinetListSheet sheet

    width: 860
    height: 900

    CabinetListSheetView {
        objectName: "sheetView"
        sheet: root.sheet
        open: true
    }
}
