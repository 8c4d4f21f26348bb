import QtQuick
import Tarnel

// The default tax and Books location of new quotes for the organization in use, and the freshness
// of the quote's Books choices. In demo data every control is shown disabled.
Column {
    id: root

    required property AppModel model

    spacing: 13

    QuoteDefaultsView {
        id: view
        model: root.model
    }

    Dropdown {
        objectName: "defaultTaxMenu"
        title: "Default tax rate"
        options: view.taxOptions
        selection: view.taxID
        enabled: view.canEdit
        onChosen: value => {
            view.chooseTax(value)
            selection = Qt.binding(() => view.taxID)
        }
    }

    Dropdown {
        objectName: "defaultLocationMenu"
        title: "Default Books location"
        options: view.locationOptions
        selection: view.locationID
        enabled: view.canEdit
        onChosen: value => {
            view.chooseLocation(value)
            selection = Qt.binding(() => view.locationID)
        }
    }

    ThemeText {
        objectName: "automaticTaxWarning"
        visible: view.showsTaxWarning
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.warning
        wrapMode: Text.Wrap
        text: "MA sales tax could not be matched in Zoho. Choose a default tax rate above."
    }

    Row {
        spacing: 8
        SecondaryButton {
            objectName: "refreshQuoteChoices"
            anchors.verticalCenter: parent.verticalCenter
            text: "Refresh quote choices"
            enabled: view.canRefresh
            onClicked: view.refresh()
        }
        Spinner {
            objectName: "quoteChoicesSpinner"
            anchors.verticalCenter: parent.verticalCenter
            visible: view.isSyncing
        }
    }

    ThemeText {
        objectName: "quoteChoicesSummary"
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: view.summary
    }

    ThemeText {
        objectName: "quoteChoicesNotice"
        visible: text !== ""
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.warning
        wrapMode: Text.Wrap
        text: view.notice
    }
}
