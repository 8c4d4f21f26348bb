#include "SheetCovers.h"

#include "support/Patience.h"
#include "support/ZohoRelayAnswer.h"

#include "app/models/app/AppDraftHost.h"
#include "app/models/app/DocumentMessaging.h"
#include "app/models/app/LineItemsModel.h"
#include "app/models/app/PanelAlert.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/app/TrimModel.h"
#include "app/models/cashreports/CashReportModel.h"
#include "app/models/cabinetlist/CabinetListSheet.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "app/models/packages/QuotePackageModel.h"
#include "app/models/pickups/PickupModel.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "app/models/shopify/ShopifyOrdersModel.h"
#include "app/models/square/SquareSalesModel.h"
#include "app/models/palette/PaletteModel.h"
#include "app/platform/CoverStack.h"
#include "app/shell/SecondaryWindow.h"

#include <nlohmann/json.hpp>

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <QByteArray>

#include <string>

namespace tarnel::testing {

void stepFailed(const char* what, const char* file, int line) { QTest::qFail(what, file, line); }

bool withinCover(const QQuickItem* item, const QQuickItem* cover)
{
    for (; item; item = item->parentItem())
        if (item == cover) return true;
    return false;
}

void composeDemoQuote(AppModel& model)
{
    for (std::size_t i = 0; i < 3; ++i) model.quote().add(model.allItems().at(i));
    QuoteSheet sheet;
    sheet.prospectName = "Lakeside Cabins";
    model.quote().setSheet(sheet);
    model.quote().show();
}

void selectFirst(AppModel& model, SearchMode mode, DocumentKind kind)
{
    model.switchMode(mode);
    DocumentModel& documents = model.documents(kind);
    documents.selectID(QString::fromStdString(documents.records().front().id));
}

SheetShell::SheetShell(bool signedIn, const std::function<void(AppModel::Settings&)>& adjust)
{
    // What the demo keeps (its checkouts, refunds and claims) goes to this shell's home: not the
    // user's, where it would outlive the test and meet the next shell.
    home.useInThisProcess();
    if (signedIn) {
        fixture.session.answerAccount("sam@example.com", "100", "North Shop");
        fixture.session.server.on("GET", AppModelFixture::relayPath, zohoRelayAnswer(200, Json{{"code", 0}}));
        fixture.chooseOrganization(shopOrganization("100", "North Shop"));
        fixture.session.store(fixture.session.connection("stored"));
    }
    if (signedIn || adjust) {
        AppModel::Settings settings = fixture.settings();
        if (adjust) adjust(settings);
        delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true}, std::move(settings));
    } else {
        delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true});
    }
    delegate->finishLaunching();
    delegate->showSearch();
    if (!signedIn) delegate->model().useDemo();
}

namespace {

// A frame of the panel just shown again. A request made while it was still coming up can be
// dropped, so it is asked again until one is drawn.
bool comesUpWithAFrame(QQuickWindow& panel)
{
    QSignalSpy frame(&panel, &QQuickWindow::frameSwapped);
    return QTest::qWaitFor(
        [&] {
            if (frame.isEmpty()) panel.update();
            return !frame.isEmpty();
        },
        hangPatienceMs);
}

// The shared shell put back as the demo starts; false when it cannot be.
bool backToTheDemoStart(SheetShell& shell, QSize size)
{
    AppDelegate& delegate = *shell.delegate;
    for (const QQuickWindow* window : {static_cast<QQuickWindow*>(delegate.settingsWindow()),
                                       static_cast<QQuickWindow*>(delegate.helpWindow()),
                                       static_cast<QQuickWindow*>(delegate.chatgptWindow()),
                                       static_cast<QQuickWindow*>(delegate.captureWindow()),
                                       static_cast<QQuickWindow*>(delegate.appearanceWindow())})
        if (window && window->isVisible()) return false;
    if (delegate.palette().isOpen()) delegate.palette().close();
    AppModel& model = shell.model();
    model.useDemo();
    model.switchMode(SearchMode::items);
    SearchPanel& panel = shell.panel();
    // Another row's shell took the desktop's focus meanwhile, or the last row's Escape is still
    // hiding the panel: it comes up again, and stays up for a frame.
    panel.resize(size);
    // The demo start closes what it closes as its models reset, before the next frame: a cover
    // still up after it stays (a sheet opened under the one the last row closed), and waiting on
    // it would only run to a bound.
    for (int attempt = 0; attempt < 3; ++attempt) {
        delegate.showSearch();
        if (!QTest::qWaitForWindowExposed(&panel) || !comesUpWithAFrame(panel) || CoverStack::top(panel) != nullptr)
            return false;
        if (panel.isVisible() && panel.isExposed()) return true;
    }
    return false;
}

}  // namespace

SheetShell& SharedDemoShell::get()
{
    if (shell_ && !backToTheDemoStart(*shell_, size_)) shell_.reset();
    if (!shell_) {
        shell_ = std::make_unique<SheetShell>();
        size_ = shell_->panel().size();
    }
    return *shell_;
}

void SharedDemoShell::dropIfFailed()
{
    if (QTest::currentTestFailed()) shell_.reset();
}

bool closeCovers(QQuickWindow& window)
{
    for (int press = 0; press < 4 && CoverStack::top(window); ++press) {
        QTest::keyClick(&window, Qt::Key_Escape);
        if (!waitForFrame(window)) return false;
    }
    return true;
}

namespace {

// The first shown record of a kind goes into the record editor, read and ready.
void editFirst(AppModel& model, SearchMode mode, DocumentKind kind)
{
    selectFirst(model, mode, kind);
    model.editing().editSelectedRecord();
    if (!QTest::qWaitFor([&] { return model.editing().recordEdit().hasOriginal(); }, hangPatienceMs))
        stepFailed("The record was not read.");
}

// The named button of the window pressed from the keys, once it shows and takes input; a button
// in the detail's scrolling column is scrolled into sight and clicked.
void pressButton(QQuickWindow& window, const char* name, bool inDetail = false)
{
    QQuickItem* button = nullptr;
    const auto shown = [&] {
        button = findNamedItem(window.contentItem(), QLatin1String(name));
        return button && button->isVisible() && button->isEnabled();
    };
    if (!QTest::qWaitFor(shown, hangPatienceMs)) {
        stepFailed(QByteArray(name).append(" did not show.").constData());
        return;
    }
    if (inDetail) return clickInDocumentDetail(window, *button);
    button->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&window, Qt::Key_Space);
}

// The pane's payment-link question for the link "L1", as a link card's menu asks it.
void askForLink(QQuickWindow& window, const char* question)
{
    QQuickItem* confirmations = nullptr;
    const auto made = [&] {
        return (confirmations = findNamedItem(window.contentItem(), QLatin1String("paymentLinkConfirmations"))) != nullptr;
    };
    if (QTest::qWaitFor(made, hangPatienceMs)) confirmations->setProperty(question, QStringLiteral("L1"));
}

// The quote's composer with three demo items, ready for changes.
void composeEditableQuote(AppModel& model)
{
    composeDemoQuote(model);
    if (!QTest::qWaitFor([&] { return model.quote().canEditDraft(); }, hangPatienceMs))
        stepFailed("The quote cannot be changed.");
}

const CoverCase sheetCoverCases[] = {
    {"PDF", "documents/DocumentPDFSheet.qml",
     [](AppModel& model) {
         model.switchMode(SearchMode::invoices);
         DocumentModel& invoices = model.documents(DocumentKind::invoices);
         for (const DocumentRecord& record : invoices.records())
             if (record.number == "INV-002") invoices.selectID(QString::fromStdString(record.id));
         model.active().openSelectedPDF();
     },
     {},
     false,
     // The drawing process reads the PDF a moment after the sheet opens; its controls come on then.
     [](QQuickWindow& window) {
         const auto read = [&window] {
             const QQuickItem* print = findNamedItem(window.contentItem(), QLatin1String("printButton"));
             return print && print->isEnabled();
         };
         if (!QTest::qWaitFor(read, hangPatienceMs)) stepFailed("The PDF was not read.");
     }},
    {"picture", "quote/QuotePictureSheet.qml",
     [](AppModel& model) {
         composeDemoQuote(model);
         model.pictures().make();
     }},
    {"replace", "quote/ReplaceLinesSheet.qml",
     [](AppModel& model) {
         composeDemoQuote(model);
         model.replaceLines().openReplace(QString::fromStdString(model.quote().lines().front().id()));
     }},
    {"cabinet list", "cabinetlist/CabinetListSheetView.qml",
     [](AppModel& model) {
         model.quote().show();
         model.composer().requestPasteList();
     }},
    // A list long enough that its rows scroll between the fixed title and footer.
    {"cabinet list review", "cabinetlist/CabinetListSheetView.qml",
     [](AppModel& model) {
         model.quote().show();
         model.composer().requestPasteList();
     },
     {},
     false,
     [](QQuickWindow& window) {
         auto* sheet = window.contentItem()->findChild<CabinetListSheet*>();
         if (!sheet) return;
         std::string list;
         for (int line = 0; line < 24; ++line) list += "B30 " + std::to_string(line + 1) + "\nSB30 1\n";
         sheet->setText(list);
         sheet->match();
         if (!QTest::qWaitFor([sheet] { return sheet->review().has_value(); }, hangPatienceMs))
             stepFailed("The list was not matched.");
         // The review takes the keys in its first row's quantity once it shows.
         const auto inReview = [&window] {
             const QQuickItem* focused = window.activeFocusItem();
             return focused && focused->objectName().startsWith(QLatin1String("quantity-"));
         };
         if (!QTest::qWaitFor(inReview, hangPatienceMs)) stepFailed("The review did not take the keys.");
     },
     true},
    {"describe", "describe/DescribeQuoteSheet.qml",
     [](AppModel& model) {
         model.quote().show();
         model.draft().session().open();
     }},
    {"import", "quote/QuotePane.qml",
     [](AppModel& model) {
         model.quote().show();
         model.composer().requestQuoteImport();
     }},
    {"record editor", "records/RecordEditSheet.qml",
     [](AppModel& model) {
         selectFirst(model, SearchMode::quotes, DocumentKind::quotes);
         model.editing().editSelectedRecord();
     }},
    {"customer editor", "customers/CustomerEditSheet.qml",
     [](AppModel& model) {
         model.switchMode(SearchMode::customers);
         model.editing().editSelectedCustomer();
     }},
    {"quick look", "lineitems/QuickLookPopover.qml",
     [](AppModel& model) {
         composeDemoQuote(model);
         model.lineItems().showQuickLook(QStringLiteral("quote:") + QString::fromStdString(model.quote().lines().front().id()));
     }},
    // Messages go out only signed in; the sheet opens as soon as the session has its organization.
    {"message", "messages/MessageSheet.qml",
     [](AppModel& model) {
         const MessageTarget invoice = MessageTarget::document(DocumentKind::invoices, "7100", "INV-100");
         const auto opened = [&] {
             model.messaging().messages().open(invoice, MessageChannel::email);
             return model.messaging().messages().form().has_value();
         };
         const auto filled = [&] { return !model.messaging().messages().property("loading").toBool(); };
         if (!QTest::qWaitFor(opened, hangPatienceMs) || !QTest::qWaitFor(filled, hangPatienceMs))
             stepFailed("The message sheet did not open.");
     },
     {},
     true},
    {"Square sales", "square/SquareSalesSheet.qml", [](AppModel& model) { model.sales().squareSales().show(QString()); }},
    {"Square review", "square/SquareSalesSheet.qml", [](AppModel& model) { model.sales().squareSales().openReview(); }},
    // The amounts a save changes, asked in the record editor's own sheet: Escape goes back to editing.
    {"amount confirmation", "records/RecordEditSheet.qml",
     [](AppModel& model) {
         editFirst(model, SearchMode::invoices, DocumentKind::invoices);
         model.editing().recordEdit().setCharge(QStringLiteral("shipping"), QStringLiteral("25"));
         model.editing().recordEdit().save();
     },
     [](AppModel& model) {
         return !model.editing().recordEdit().hasConfirmation() && model.editing().recordEdit().isOpen();
     }},
    {.name = "alert",
     .view = "ThemedAlert.qml",
     .open = [](AppModel& model) {
         model.alert().show(QStringLiteral("Couldn't open the search"), QStringLiteral("Its search mode isn't one of Tarnel's."));
     }},
    {.name = "trim", .view = "trim/TrimSheet.qml", .open = [](AppModel& model) {
         composeEditableQuote(model);
         model.trim().openTrim();
     }},
    {.name = "pickups", .view = "pickups/PickupScheduleSheet.qml", .open = [](AppModel& model) {
         model.switchMode(SearchMode::salesOrders);
         model.sales().pickups().show();
     }},
    {.name = "pickup hold",
     .view = "pickups/PickupHoldSheet.qml",
     .open = [](AppModel& model) {
         model.switchMode(SearchMode::salesOrders);
         model.sales().pickups().show();
     },
     .inside = [](QQuickWindow& window) { pressButton(window, "pickupAction_900001_hold"); }},
    {.name = "sales orders",
     .view = "salesorders/SalesOrderPipelineSheet.qml",
     .open = [](AppModel& model) {
         model.switchMode(SearchMode::salesOrders);
         model.sales().salesOrders().showPipeline();
     },
     .signedIn = true},
    {.name = "Shopify orders", .view = "sales/ShopifyOrdersSheet.qml", .open = [](AppModel& model) {
         model.sales().shopifyOrders().show();
     }},
    {.name = "checkouts", .view = "checkout/CheckoutListSheet.qml", .open = [](AppModel& model) {
         model.switchMode(SearchMode::quotes);
         model.sales().checkouts().showList();
     }},
    // The shown quote's checkout cancelled, started first where the demo's home has not started it
    // yet: the question comes first.
    {.name = "checkout cancel",
     .view = "checkout/CheckoutCancelConfirmation.qml",
     .open = [](AppModel& model) { selectFirst(model, SearchMode::quotes, DocumentKind::quotes); },
     .press = [](QQuickWindow& window) {
         const auto shows = [&window](const char* name) {
             const QQuickItem* button = findNamedItem(window.contentItem(), QLatin1String(name));
             return button && button->isVisible() && button->isEnabled();
         };
         if (!QTest::qWaitFor([&] { return shows("startCheckoutButton") || shows("cancelCheckoutButton"); },
                              hangPatienceMs)) {
             stepFailed("The quote's checkout card did not show.");
             return;
         }
         // From the keys: a click would chase the card as it grows and scrolls the detail.
         if (!shows("cancelCheckoutButton")) pressButton(window, "startCheckoutButton");
         pressButton(window, "cancelCheckoutButton");
     }},
    {.name = "Square claim", .view = "square/SquareClaimSheet.qml", .open = [](AppModel& model) {
         selectFirst(model, SearchMode::invoices, DocumentKind::invoices);
         model.sales().squareSales().openClaimFor(&model.documents(DocumentKind::invoices));
     }},
    // "Combine quotes…" of the quote shown.
    {.name = "quote package", .view = "packages/QuotePackageSheet.qml", .open = [](AppModel& model) {
         selectFirst(model, SearchMode::quotes, DocumentKind::quotes);
         DocumentModel& quotes = model.documents(DocumentKind::quotes);
         model.sales().packages().beginFrom(&quotes, QString::fromStdString(quotes.selected()->id));
     }},
    // A link card's menu asks before a link is cancelled or closed by hand; the demo has no link, so
    // the pane is asked for one by its identifier as the card asks.
    {.name = "payment link cancel",
     .view = "documents/PaymentLinkConfirmations.qml",
     .open = [](AppModel& model) { selectFirst(model, SearchMode::quotes, DocumentKind::quotes); },
     .press = [](QQuickWindow& window) { askForLink(window, "cancellingLinkID"); }},
    {.name = "payment link close",
     .view = "documents/PaymentLinkConfirmations.qml",
     .open = [](AppModel& model) { selectFirst(model, SearchMode::quotes, DocumentKind::quotes); },
     .press = [](QQuickWindow& window) { askForLink(window, "closingLinkID"); }},
    // The reason a checkout's cash is reported by hand; the reports are kept only signed in.
    {.name = "report cash",
     .view = "cashreports/ReportCashSheet.qml",
     .open = [](AppModel& model) {
         model.switchMode(SearchMode::quotes);
         CashReportModel& reports = model.sales().cashReports();
         // Asked once the session has read its account.
         const auto asked = [&reports] {
             reports.askToReport("C1");
             return reports.questionOpen();
         };
         if (!QTest::qWaitFor(asked, hangPatienceMs)) stepFailed("The cash question did not open.");
     },
     .signedIn = true},
};

}  // namespace

std::span<const CoverCase> coverCases() { return sheetCoverCases; }

// Opens the case's cover over the shell's panel; false when nothing covers the panel.
bool openCover(const CoverCase& cover, AppModel& model, SearchPanel& panel)
{
    cover.open(model);
    if (cover.press && !QTest::currentTestFailed()) cover.press(panel);
    if (QTest::currentTestFailed()) return false;
    if (!QTest::qWaitFor([&] { return CoverStack::top(panel) != nullptr; }, hangPatienceMs)) return false;
    if (cover.inside) cover.inside(panel);
    return !QTest::currentTestFailed() && waitForFrame(panel) && CoverStack::top(panel);
}

// The texts and controls of a sheet that lie outside its surface, so out of sight: those in a
// scrolling area count only when that area itself is cut off.
QList<QQuickItem*> outOfSight(QQuickItem* cover)
{
    QList<QQuickItem*> hidden;
    QQuickItem* surface = findNamedItem(cover, QLatin1String("sheetSurface"));
    if (!surface) return hidden;
    const QRectF shown = surface->mapRectToScene(QRectF(0, 0, surface->width(), surface->height())).adjusted(-1, -1, 1, 1);
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
        if (!item->isVisible() || item->opacity() <= 0 || item->inherits("QQuickPopupItem")) return;
        const bool part = item->inherits("QQuickText") || item->inherits("QQuickTextEdit") ||
                          item->inherits("QQuickTextInput") || item->inherits("QQuickAbstractButton");
        if (part && item->width() > 0 && item->height() > 0) {
            if (!shown.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))))
                hidden.append(item);
            return;
        }
        // A scrolling area's content moves into sight; only the area itself must be shown.
        if (item->inherits("QQuickFlickable") &&
            item->property("contentHeight").toReal() > item->height() + 1) {
            if (!shown.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))))
                hidden.append(item);
            return;
        }
        for (QQuickItem* child : item->childItems()) look(child);
    };
    look(surface);
    return hidden;
}

void coverRows()
{
    QTest::addColumn<int>("index");
    for (int index = 0; index < int(coverCases().size()); ++index)
        QTest::newRow(coverCases()[index].name) << index;
}

// What Tab should reach: every shown, enabled button, choice box and editable text in `cover`.
QList<QQuickItem*> controlsIn(QQuickItem* cover)
{
    QList<QQuickItem*> controls;
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
        if (!item->isVisible() || !item->isEnabled()) return;
        const bool text = (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) &&
                          !item->property("readOnly").toBool();
        if (text || item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox")) {
            controls.append(item);
            return;
        }
        for (QQuickItem* child : item->childItems()) look(child);
    };
    look(cover);
    return controls;
}

QString describedItems(const QList<QQuickItem*>& items)
{
    QStringList names;
    for (const QQuickItem* item : items) {
        const QQuickItem* named = item;
        while (named && named->objectName().isEmpty()) named = named->parentItem();
        names.append(QString::fromLatin1(item->metaObject()->className()) + QLatin1Char(' ') +
                     (named ? named->objectName() : QString()) + QLatin1Char(' ') +
                     item->property("text").toString().left(24) + QLatin1Char(' ') +
                     item->property("focusPolicy").toString());
    }
    return names.join(QStringLiteral(", "));
}

// The items Tab gives the focus to from the current one, until it comes back round.
QList<QQuickItem*> tabChain(QQuickWindow& window, Qt::KeyboardModifiers modifiers)
{
    QList<QQuickItem*> chain;
    QQuickItem* start = window.activeFocusItem();
    for (int step = 0; step < 300; ++step) {
        QTest::keyClick(&window, Qt::Key_Tab, modifiers);
        QQuickItem* now = window.activeFocusItem();
        if (!now || now == start || chain.contains(now)) break;
        chain.append(now);
    }
    return chain;
}

}  // namespace tarnel::testing
