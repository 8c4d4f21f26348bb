import QtQuick
import Tarnel

// The preferences that are not about looks: the hot key that opens search, the panel's keys, the
// stock figure shown, composite items, and opening at login.
Column {
    id: root

    required property AppModel model

    signal applyShortcut()

    spacing: 16

    PreferencesView {
        id: view
        model: root.model
    }

    Dropdown {
        objectName: "openSearchMenu"
        title: "Open search"
        options: view.shortcutOptions
        selection: view.shortcut
        onChosen: value => {
            if (view.chooseShortcut(value)) root.applyShortcut()
            selection = Qt.binding(() => view.shortcut)
        }
    }

    ThemeText {
        objectName: "shortcutError"
        visible: text !== ""
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.warning
        wrapMode: Text.Wrap
        text: view.shortcutError
    }

    ThemeText {
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: view.modeKeys
    }

    Column {
        objectName: "modeShortcuts"
        width: parent.width
        spacing: 2
        Repeater {
            model: PanelLabels.modes
            delegate: Item {
                id: modeRow
                required property var modelData
                width: parent.width
                height: modeTitle.implicitHeight
                ThemeText {
                    id: modeTitle
                    textStyle: "caption"
                    text: modeRow.modelData.title
                }
                ThemeText {
                    anchors.right: parent.right
                    textStyle: "caption"
                    design: "monospaced"
                    text: modeRow.modelData.shortcut
                }
            }
        }
    }

    ThemeText {
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: view.panelKeys
    }

    Dropdown {
        objectName: "basisMenu"
        title: "Available for sale"
        options: PanelLabels.basisOptions
        selection: view.basis
        onChosen: value => {
            view.chooseBasis(value)
            selection = Qt.binding(() => view.basis)
        }
    }

    ThemeText {
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: "Physical follows receives and shipments. Accounting follows bills and invoices. Availability excludes committed quantities when Zoho supplies the required fields."
    }

    ThemedCheckbox {
        objectName: "includeComposite"
        text: "Include composite items and kits"
        checked: view.includeComposite
        enabled: !view.isSyncing
        onToggled: {
            view.setIncludeComposite(checked)
            checked = Qt.binding(() => view.includeComposite)
        }
    }

    ThemedCheckbox {
        objectName: "openAtLogin"
        text: "Open at login"
        checked: view.loginEnabled
        onToggled: {
            view.setOpenAtLogin(checked)
            checked = Qt.binding(() => view.loginEnabled)
        }
    }

    ThemeText {
        objectName: "loginMessage"
        visible: text !== ""
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: view.loginMessage
    }

    ThemeText {
        width: parent.width
        textStyle: "caption"
        color: Theme.colors.secondaryText
        wrapMode: Text.Wrap
        text: "Install Brimmoral Tarnel where it stays before enabling Open at login."
    }
}
