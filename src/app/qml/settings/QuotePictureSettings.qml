import QtQuick
import Tarnel

// The "Quote pictures" settings: the company details printed on every picture, then the saved
// product photos: how many SKUs the storefront's list gave and when, a refresh of that list, and
// the removal of every saved photo.
Column {
    id: root

    required property AppModel model

    spacing: 11

    PhotoSettingsView {
        id: view
        model: root.model
    }

    QuoteCompanyFields {
        width: parent.width
        model: root.model
    }

    ThemeText {
        text: "Cabinet photos"
        size: 12
        weight: "semibold"
    }

    ThemeText {
        objectName: "photoSummary"
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: view.summary
    }

    ThemeText {
        objectName: "photoNotice"
        visible: text !== ""
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: view.notice
    }

    Row {
        spacing: 8
        SecondaryButton {
            objectName: "updatePhotos"
            anchors.verticalCenter: parent.verticalCenter
            text: "Update photos"
            enabled: view.canChange
            onClicked: view.update()
        }
        Spinner {
            objectName: "photosSpinner"
            anchors.verticalCenter: parent.verticalCenter
            visible: view.isRefreshing
        }
        SecondaryButton {
            objectName: "removePhotos"
            anchors.verticalCenter: parent.verticalCenter
            text: "Remove saved photos"
            enabled: view.canChange
            onClicked: view.removeSaved()
        }
    }

    ThemeText {
        objectName: "photoMessage"
        visible: text !== ""
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: view.message
    }
}
