import QtQuick
import Tarnel

// A document mode of the panel: the mode's records on the left and the selected record on the
// right. It keeps no state of its own; every control calls an operation of the models.
Row {
    id: root

    required property AppModel model
    required property DocumentModel documents

    signal showSettings()

    ThemeGround {
        ground: "list"
        width: 330
        height: parent.height
        DocumentResultList {
            anchors.fill: parent
            documents: root.documents
            demo: root.model.isDemo
            onShowSettings: root.showSettings()
        }
    }
    PaneDivider { height: parent.height }
    ThemeGround {
        ground: "surface"
        width: parent.width - 330 - 1
        height: parent.height
        DocumentDetail {
            id: detail
            objectName: "documentDetail"
            anchors.fill: parent
            model: root.model
            documents: root.documents
            onShowSettings: root.showSettings()
            onCancelLinkAsked: (linkID) => linkConfirmations.cancellingLinkID = linkID
            onCloseLinkAsked: (linkID) => linkConfirmations.closingLinkID = linkID
        }
    }
    PaymentLinkConfirmations {
        id: linkConfirmations
        objectName: "paymentLinkConfirmations"
        links: detail.paymentLinks
    }
    // The sheets of later features (PDF, payment links, designs, applications, messages, editing,
    // checkout, refunds) are hosted here.
    Item {
        objectName: "documentSheets"
        width: 0
        height: parent.height
        QuotePackageSheet {
            objectName: "quotePackageSheet"
            packages: root.model.sales.packages
            onShowSettings: root.showSettings()
        }
        CheckoutListSheet {
            objectName: "checkoutListSheet"
            checkouts: root.model.sales.checkouts
            onShowSettings: root.showSettings()
        }
    }
    // The PDF the mode's model holds open; a new opening makes a new sheet. Sending closes it and
    // opens the customer message sheet about the same record.
    readonly property string pdfID: documents.pdfSheetID
    Item {
        width: 0
        height: parent.height
        Repeater {
            model: root.pdfID !== "" ? [root.pdfID] : []
            delegate: DocumentPDFSheet {
                objectName: "documentPDFSheet"
                documents: root.documents  // qmllint disable unqualified
                canSend: root.model.messaging.messages.unavailableReason === ""  // qmllint disable unqualified
                onRequestMessage: channel => {
                    const recordID = root.pdfID  // qmllint disable unqualified
                    root.documents.closePDF()  // qmllint disable unqualified
                    root.model.messaging.openDocumentMessage(root.documents.kind, recordID, channel)  // qmllint disable unqualified
                }
            }
        }
    }
}
