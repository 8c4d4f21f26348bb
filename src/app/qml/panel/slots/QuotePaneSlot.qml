import QtQuick
import Tarnel

// The quote composer in the search view's detail place, made as the composer is first shown.
QuotePane {
    id: quotePane

    required property SearchView view

    objectName: "quotePane"
    model: view.model
    quote: view.quote
    onShowSettings: view.showSettings()
    // The sheets read this pane's view, which the linter does not follow into them.
    replaceLinesSheet: Component {
        ReplaceLinesSheet {
            model: quotePane.view.model // qmllint disable unqualified
        }
    }
    trimSheet: Component {
        TrimSheet {
            model: quotePane.view.model // qmllint disable unqualified
            quote: quotePane.view.quote // qmllint disable unqualified
        }
    }
    describeSheet: Component {
        DescribeQuoteSheet {
            model: quotePane.view.model // qmllint disable unqualified
            session: quotePane.view.model.draft.session // qmllint disable unqualified
            dictation: quotePane.view.model.draft.dictation // qmllint disable unqualified
            onOpenSettings: {
                quotePane.view.model.draft.session.close() // qmllint disable unqualified
                quotePane.view.showSettings() // qmllint disable unqualified
            }
        }
    }
    cabinetListSheet: Component {
        CabinetListSheetView {
            sheet: quotePane.paneState.listSheet // qmllint disable unqualified
            open: true
        }
    }
    quoteImportSheet: Component {
        QuoteImportSheet {
            paneState: quotePane.paneState // qmllint disable unqualified
        }
    }
}
