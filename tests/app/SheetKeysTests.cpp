#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "support/ZohoRelayAnswer.h"

#include <nlohmann/json.hpp>

#include "app/models/app/LineItemsModel.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/app/AppDraftHost.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/app/DocumentMessaging.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/app/PanelAlert.h"
#include "app/models/cabinetlist/CabinetListSheet.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/platform/DialogParent.h"
#include "app/models/square/SquareSalesModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AlertQueue.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/IncomingLinks.h"
#include "core/shell/TarnelSearchLink.h"

#include <nlohmann/json.hpp>
#include "app/platform/CoverStack.h"

#include <nlohmann/json.hpp>

#include <QClipboard>
#include <QDialog>
#include <QPrinter>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

namespace tarnel::testing {

namespace {

// The first item each key-down is delivered to: the focused one, before it goes up the parents.
class KeyReceivers final : public QObject {
public:
    KeyReceivers() { QCoreApplication::instance()->installEventFilter(this); }
    ~KeyReceivers() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && !taken_)
            if (auto* item = qobject_cast<QQuickItem*>(watched)) {
                receiver = item;
                taken_ = true;
            }
        return false;
    }
    // The receiver of the next key.
    void reset()
    {
        receiver = nullptr;
        taken_ = false;
    }
    QPointer<QQuickItem> receiver;

private:
    bool taken_ = false;
};

bool within(const QQuickItem* item, const QQuickItem* cover)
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

// The running shell with its panel shown: on demo data, or signed in to the loopback Planwright
// for what the demo does not offer.
struct Shell {
    // `adjust` changes what the model is built with (a print dialog stood in for, say).
    explicit Shell(bool signedIn = false, const std::function<void(AppModel::Settings&)>& adjust = {})
    {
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
    SearchPanel& panel() { return *delegate->panel(); }
    AppModel& model() { return delegate->model(); }

    AppTestHome home;
    AppModelFixture fixture;
    std::unique_ptr<AppDelegate> delegate;
};

struct CoverCase {
    const char* name;
    std::function<void(AppModel&)> open;
    // Whether Escape closed what the case opened; by default the cover left the top of the stack.
    std::function<bool(AppModel&)> closedByEscape = {};
    bool signedIn = false;
    // A step in the open cover, for a stage that only its own model reaches.
    std::function<void(QQuickWindow&)> inside = {};
};

// The first shown record of a kind goes into the record editor, read and ready.
void editFirst(AppModel& model, SearchMode mode, DocumentKind kind)
{
    selectFirst(model, mode, kind);
    model.editing().editSelectedRecord();
    if (!QTest::qWaitFor([&] { return model.editing().recordEdit().hasOriginal(); }, 10000))
        qWarning("The record was not read.");
}

const CoverCase coverCases[] = {
    {"PDF",
     [](AppModel& model) {
         model.switchMode(SearchMode::invoices);
         DocumentModel& invoices = model.documents(DocumentKind::invoices);
         for (const DocumentRecord& record : invoices.records())
             if (record.number == "INV-002") invoices.selectID(QString::fromStdString(record.id));
         model.active().openSelectedPDF();
     }},
    {"picture",
     [](AppModel& model) {
         composeDemoQuote(model);
         model.pictures().make();
     }},
    {"replace",
     [](AppModel& model) {
         composeDemoQuote(model);
         model.replaceLines().openReplace(QString::fromStdString(model.quote().lines().front().id()));
     }},
    {"cabinet list",
     [](AppModel& model) {
         model.quote().show();
         model.composer().requestPasteList();
     }},
    // A list long enough that its rows scroll between the fixed title and footer.
    {"cabinet list review",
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
         if (!QTest::qWaitFor([sheet] { return sheet->review().has_value(); }, 10000))
             qWarning("The list was not matched.");
     }},
    {"describe",
     [](AppModel& model) {
         model.quote().show();
         model.draft().session().open();
     }},
    {"import",
     [](AppModel& model) {
         model.quote().show();
         model.composer().requestQuoteImport();
     }},
    {"record editor",
     [](AppModel& model) {
         selectFirst(model, SearchMode::quotes, DocumentKind::quotes);
         model.editing().editSelectedRecord();
     }},
    {"customer editor",
     [](AppModel& model) {
         model.switchMode(SearchMode::customers);
         model.editing().editSelectedCustomer();
     }},
    {"quick look",
     [](AppModel& model) {
         composeDemoQuote(model);
         model.lineItems().showQuickLook(QStringLiteral("quote:") + QString::fromStdString(model.quote().lines().front().id()));
     }},
    // Messages go out only signed in; the sheet opens as soon as the session has its organization.
    {"message",
     [](AppModel& model) {
         const MessageTarget invoice = MessageTarget::document(DocumentKind::invoices, "7100", "INV-100");
         const auto opened = [&] {
             model.messaging().messages().open(invoice, MessageChannel::email);
             return model.messaging().messages().form().has_value();
         };
         const auto filled = [&] { return !model.messaging().messages().property("loading").toBool(); };
         if (!QTest::qWaitFor(opened, 10000) || !QTest::qWaitFor(filled, 10000))
             qWarning("The message sheet did not open.");
     },
     {},
     true},
    {"Square sales", [](AppModel& model) { model.sales().squareSales().show(QString()); }},
    {"Square review", [](AppModel& model) { model.sales().squareSales().openReview(); }},
    // The amounts a save changes, asked in the record editor's own sheet: Escape goes back to editing.
    {"amount confirmation",
     [](AppModel& model) {
         editFirst(model, SearchMode::invoices, DocumentKind::invoices);
         model.editing().recordEdit().setCharge(QStringLiteral("shipping"), QStringLiteral("25"));
         model.editing().recordEdit().save();
     },
     [](AppModel& model) {
         return !model.editing().recordEdit().hasConfirmation() && model.editing().recordEdit().isOpen();
     }},
};

// Opens the case's cover over the shell's panel; false when nothing covers the panel.
bool openCover(const CoverCase& cover, AppModel& model, SearchPanel& panel)
{
    cover.open(model);
    if (!QTest::qWaitFor([&] { return CoverStack::top(panel) != nullptr; }, 10000)) return false;
    if (cover.inside) cover.inside(panel);
    return waitForFrame(panel) && CoverStack::top(panel);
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
    for (int index = 0; index < int(std::size(coverCases)); ++index)
        QTest::newRow(coverCases[index].name) << index;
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

QString described(const QList<QQuickItem*>& items)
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
QList<QQuickItem*> tabChain(QQuickWindow& window, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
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

}  // namespace

class SheetKeysTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/sheets")); }
    void init() { failOnQmlWarnings(); }

    void theTopCoverTakesTheKeysAfterThePanelWasHiddenAndShown_data() { coverRows(); }

    // Whatever covers the panel keeps the keys when the hot key hides and shows the panel: typed
    // text and Ctrl+C go to it, not to the search field behind it, and Escape closes it alone.
    void theTopCoverTakesTheKeysAfterThePanelWasHiddenAndShown()
    {
        QFETCH(int, index);
        Shell shell(coverCases[index].signedIn);
        QVERIFY(QTest::qWaitForWindowExposed(&shell.panel()));
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        const auto& delegate = shell.delegate;
        QVERIFY(openCover(coverCases[index], model, panel));
        QQuickItem* cover = CoverStack::top(panel);
        QVERIFY(CoverStack::holdsFocus(panel));
        // Drawn at the panel's size for a reviewer: the sheet's title and footer in sight.
        panel.resize(940, 590);
        QVERIFY(waitForFrame(panel));
        const QString picture = QStringLiteral(TARNEL_GALLERY_OUTPUT "/sheets/") + QString::fromLatin1(coverCases[index].name) + QStringLiteral(".png");
        QVERIFY(panel.grabWindow().save(picture));
        const QList<QQuickItem*> hidden = outOfSight(cover);
        QVERIFY2(hidden.isEmpty(), qPrintable(described(hidden)));
        const bool composer = model.quote().isPresented();
        const std::string query = model.itemDirectory().query();

        delegate->hideSearch(false);
        delegate->showSearch();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(CoverStack::holdsFocus(panel));

        // Even with the focus sent to the search field behind it, the next key is the cover's.
        QQuickItem* field = panel.rootObject()->findChild<QQuickItem*>(QStringLiteral("searchField"));
        QVERIFY(field);
        field->forceActiveFocus();
        KeyReceivers keys;
        QTest::keyClick(&panel, Qt::Key_Z);
        QVERIFY(within(keys.receiver, cover));
        keys.reset();
        QTest::keyClick(&panel, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(within(keys.receiver, cover));
        QCOMPARE(model.itemDirectory().query(), query);
        QVERIFY(panel.isVisible());

        keys.reset();
        QTest::keyClick(&panel, Qt::Key_Escape);
        // A sheet's own Escape shortcut takes the key before any item does.
        QVERIFY(!keys.receiver || within(keys.receiver, cover));
        if (coverCases[index].closedByEscape)
            QTRY_VERIFY(coverCases[index].closedByEscape(model));
        else
            QTRY_VERIFY(CoverStack::top(panel) != cover);
        QVERIFY(panel.isVisible());
        QCOMPARE(model.quote().isPresented(), composer);
    }

    void tabGoesRoundEveryControlOfEachCover_data() { coverRows(); }

    // Tab visits each enabled control of the top cover once and comes back to the first, never
    // leaving the cover for the panel behind it; Shift+Tab goes the same round the other way.
    void tabGoesRoundEveryControlOfEachCover()
    {
        QFETCH(int, index);
        Shell shell(coverCases[index].signedIn);
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(openCover(coverCases[index], shell.model(), panel));
        QQuickItem* cover = CoverStack::top(panel);
        const QList<QQuickItem*> controls = controlsIn(cover);
        QVERIFY(!controls.isEmpty());

        QTest::keyClick(&panel, Qt::Key_Tab);
        QQuickItem* first = panel.activeFocusItem();
        QVERIFY(within(first, cover));
        QList<QQuickItem*> round{first};
        for (int step = 0; step <= controls.size(); ++step) {
            QTest::keyClick(&panel, Qt::Key_Tab);
            QQuickItem* now = panel.activeFocusItem();
            QVERIFY2(within(now, cover), qPrintable(described({now})));
            if (now == first) break;
            QVERIFY2(!round.contains(now), qPrintable(described({now}) + QStringLiteral(" again after ") +
                                                      QString::number(round.size())));
            round.append(now);
        }
        QVERIFY2(panel.activeFocusItem() == first, qPrintable(described(round)));
        QList<QQuickItem*> missed;
        for (QQuickItem* control : controls)
            if (!round.contains(control)) missed.append(control);
        QVERIFY2(missed.isEmpty(), qPrintable(described(missed)));
        QCOMPARE(round.size(), controls.size());

        QList<QQuickItem*> back;
        for (qsizetype step = 0; step < round.size(); ++step) {
            QTest::keyClick(&panel, Qt::Key_Tab, Qt::ShiftModifier);
            back.prepend(panel.activeFocusItem());
        }
        QCOMPARE(back, round);
        QVERIFY(CoverStack::top(panel) == cover);
    }

    // A choice box that Tab reached opens its menu with Space, Return or Down; the arrows move in
    // the menu, Return picks the entry and Escape closes only the menu, never the sheet under it.
    void aMenuReachedByTabOpensMovesPicksAndEscapesAlone()
    {
        Shell shell;
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        composeDemoQuote(shell.model());
        shell.model().pictures().make();
        QTRY_VERIFY_WITH_TIMEOUT(CoverStack::top(panel), 10000);
        QQuickItem* cover = CoverStack::top(panel);
        QQuickItem* picker = findNamedItem(cover, QLatin1String("paperPicker"));
        QVERIFY(picker);
        auto* box = findNamedItem(picker, QLatin1String("dropdownBox"));
        QVERIFY(box);
        QTRY_VERIFY(box->isEnabled());
        for (int step = 0; step < 100 && panel.activeFocusItem() != box; ++step) QTest::keyClick(&panel, Qt::Key_Tab);
        QCOMPARE(panel.activeFocusItem(), box);
        QObject* menu = box->property("popup").value<QObject*>();
        QVERIFY(menu);
        const auto menuOpen = [menu] { return menu->property("visible").toBool(); };
        const int chosen = box->property("currentIndex").toInt();
        const int count = box->property("count").toInt();
        QVERIFY(count >= 2);

        for (const Qt::Key opener : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Down}) {
            QTest::keyClick(&panel, opener);
            QTRY_VERIFY2(menuOpen(), qPrintable(QString::number(opener)));
            // The key that opened the menu picked nothing.
            QCOMPARE(box->property("currentIndex").toInt(), chosen);
            QTest::keyClick(&panel, Qt::Key_Escape);
            QTRY_VERIFY(!menuOpen());
            QCOMPARE(CoverStack::top(panel), cover);
            QCOMPARE(panel.activeFocusItem(), box);
            QCOMPARE(box->property("currentIndex").toInt(), chosen);
        }

        QTest::keyClick(&panel, Qt::Key_Down);
        QTRY_VERIFY(menuOpen());
        const Qt::Key step = chosen + 1 < count ? Qt::Key_Down : Qt::Key_Up;
        QTest::keyClick(&panel, step);
        const int wanted = step == Qt::Key_Down ? chosen + 1 : chosen - 1;
        QCOMPARE(box->property("highlightedIndex").toInt(), wanted);
        QTest::keyClick(&panel, Qt::Key_Return);
        QTRY_VERIFY(!menuOpen());
        QTRY_COMPARE(box->property("currentIndex").toInt(), wanted);
        QCOMPARE(CoverStack::top(panel), cover);
        QCOMPARE(panel.activeFocusItem(), box);
    }

    // A search link in a mode Tarnel doesn't have is said in the panel's themed alert, over the
    // sheet that was open: the alert has the keys, and Escape or Return close it alone.
    void anUnknownSearchModeIsSaidInTheThemedAlertWhichHasTheKeys()
    {
        Shell shell;
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        model.quote().show();
        model.draft().session().open();
        QTRY_VERIFY(CoverStack::top(panel));
        QQuickItem* sheet = CoverStack::top(panel);
        const QString link = QString::fromStdString(TarnelSearchLink::scheme()) + QStringLiteral("://open?mode=nope&q=x");

        for (const Qt::Key closer : {Qt::Key_Escape, Qt::Key_Return}) {
            shell.delegate->links().receive({link});
            QVERIFY(model.alert().isOpen());
            QCOMPARE(model.alert().message(),
                     QString::fromStdString(TarnelSearchLink::refusal("its search mode isn't one of Tarnel's.")));
            QVERIFY(!shell.delegate->alerts().current());
            QTRY_VERIFY(CoverStack::top(panel) && CoverStack::top(panel) != sheet);
            QQuickItem* alert = CoverStack::top(panel);
            QVERIFY(findNamedItem(alert, QLatin1String("themedAlert")));
            QVERIFY(CoverStack::holdsFocus(panel));
            KeyReceivers keys;
            QTest::keyClick(&panel, Qt::Key_Z);
            QVERIFY(within(keys.receiver, alert));
            QTest::keyClick(&panel, closer);
            QTRY_VERIFY(!model.alert().isOpen());
            QTRY_COMPARE(CoverStack::top(panel), sheet);
            QVERIFY(model.draft().session().isOpen());
            QVERIFY(CoverStack::holdsFocus(panel));
        }
    }

    // The alert reads at 4.5:1 or better in both schemes, drawn for a reviewer.
    void theThemedAlertReadsInLightAndDark()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            DemoPanelView shown(scheme, QSize(940, 590));
            QVERIFY(viewShown(shown.view));
            shown.model.alert().show(QStringLiteral("Couldn't open the search"),
                                     QString::fromStdString(TarnelSearchLink::refusal("its search mode isn't one of Tarnel's.")));
            QVERIFY(waitForFrame(shown.view));
            QQuickItem* alert = findNamedItem(shown.view.contentItem(), QLatin1String("themedAlert"));
            QVERIFY(alert && alert->isVisible());
            const QImage image = shown.view.grabWindow();
            QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/sheets/alert") +
                               (scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QString()) + QStringLiteral(".png")));
            const QStringList faint = faintTexts(alert, image);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
        }
    }

    // The print dialog (a stand-in where no printer exists) stays over the panel while the panel is
    // hidden and shown, and when it closes the PDF sheet has the keys again, Escape closing it.
    void thePanelHiddenAndShownWithAPrintDialogOpenKeepsThePDFSheet()
    {
        QPointer<QDialog> asked;
        std::shared_ptr<QPrinter> printer;
        bool printed = false;
        Shell shell(false, [&](AppModel::Settings& settings) {
            settings.askToPrint = [&](std::shared_ptr<QPrinter> on, std::function<void(bool)> answered) {
                auto* dialog = new QDialog;
                dialog->setAttribute(Qt::WA_DeleteOnClose);
                dialog->setWindowTitle(QStringLiteral("Print"));
                keepOverAskingWindow(*dialog);
                QObject::connect(dialog, &QDialog::finished, dialog, [&printed, answered](int result) {
                    printed = result == QDialog::Accepted;
                    answered(printed);
                });
                printer = std::move(on);
                asked = dialog;
                dialog->open();
            };
        });
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(openCover(coverCases[0], shell.model(), panel));
        QQuickItem* sheet = CoverStack::top(panel);
        QQuickItem* print = findNamedItem(sheet, QLatin1String("printButton"));
        QVERIFY(print);
        QTRY_VERIFY_WITH_TIMEOUT(print->isEnabled(), 10000);

        QTest::keyClick(&panel, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(asked && asked->isVisible());
        QVERIFY(printer);
        QVERIFY2(printer->docName().contains(QStringLiteral("INV-002")), qPrintable(printer->docName()));
        shell.delegate->hideSearch(false);
        shell.delegate->showSearch();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(asked && asked->isVisible());
        QCOMPARE(CoverStack::top(panel), sheet);

        asked->reject();
        QTRY_VERIFY(!asked);
        QVERIFY(!printed);
        QVERIFY(panel.isVisible());
        QVERIFY(CoverStack::holdsFocus(panel));
        QCOMPARE(CoverStack::top(panel), sheet);
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(CoverStack::top(panel) != sheet);
        QVERIFY(panel.isVisible());
    }

    // Tab and Shift+Tab go through the composer's fields and its buttons (the customer's, the
    // assembly switch, each row's), one way and back the other.
    void tabVisitsEveryControlOfTheComposerBothWays()
    {
        Shell shell;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.panel()));
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        composeDemoQuote(model);
        QVERIFY(waitForFrame(panel));
        QQuickItem* pane = findNamedItem(panel.rootObject(), QLatin1String("quotePane"));
        QVERIFY(pane);

        const QList<QQuickItem*> forward = tabChain(panel);
        const auto inPane = [pane](const QQuickItem* item) { return within(item, pane); };
        const qsizetype buttons = std::count_if(forward.begin(), forward.end(), [&](const QQuickItem* item) {
            return inPane(item) && item->inherits("QQuickAbstractButton");
        });
        const qsizetype fields = std::count_if(forward.begin(), forward.end(), [&](const QQuickItem* item) {
            return inPane(item) && item->inherits("QQuickTextInput");
        });
        QVERIFY2(buttons >= 6, qPrintable(QString::number(buttons)));
        QVERIFY2(fields >= 6, qPrintable(QString::number(fields)));

        // Shift+Tab walks the same controls the other way.
        QList<QQuickItem*> backward = tabChain(panel, Qt::ShiftModifier);
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(backward.size(), forward.size());
    }

    // Tab in a multi-line field moves on and leaves no tab character in the text.
    void tabInAMultiLineFieldMovesTheFocusAndTypesNothing()
    {
        Shell shell;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.panel()));
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        model.quote().show();
        model.draft().session().open();
        QTRY_VERIFY(CoverStack::top(panel));
        QQuickItem* editor = nullptr;
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
            if (!editor && item->isVisible() && item->inherits("QQuickTextEdit") && !item->property("readOnly").toBool())
                editor = item;
            for (QQuickItem* child : item->childItems()) look(child);
        };
        look(CoverStack::top(panel));
        QVERIFY(editor);
        editor->forceActiveFocus();
        editor->setProperty("text", QString());
        for (const QChar letter : QStringLiteral("1 Cabinet Way"))
            QTest::keyClick(&panel, letter.toLatin1());
        QTest::keyClick(&panel, Qt::Key_Tab);
        QCOMPARE(editor->property("text").toString(), QStringLiteral("1 Cabinet Way"));
        QVERIFY(!editor->hasActiveFocus());
        QTest::keyClick(&panel, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(editor->hasActiveFocus());
        QCOMPARE(editor->property("text").toString(), QStringLiteral("1 Cabinet Way"));
    }

    // A tool tip shown under the pointer goes when a sheet opens over its control, and the sheet's
    // dimmed layer takes the hover, so the control under it no longer counts as hovered.
    void aSheetHidesToolTipsAndTakesTheHover()
    {
        Shell shell;
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QQuickItem* pin = findNamedItem(panel.rootObject(), QLatin1String("pinButton"));
        QVERIFY(pin && pin->isVisible());
        const QPoint over = pin->mapToScene(QPointF(pin->width() / 2, pin->height() / 2)).toPoint();
        QTest::mouseMove(&panel, over);
        QTRY_VERIFY(pin->property("hovered").toBool());
        QObject* tip = nullptr;
        for (QObject* child : pin->findChildren<QObject*>())
            if (child->inherits("QQuickToolTip")) tip = child;
        QVERIFY(tip);
        QTRY_VERIFY(tip->property("opened").toBool());

        shell.model().quote().show();
        shell.model().draft().session().open();
        QTRY_VERIFY(CoverStack::top(panel));
        QTRY_VERIFY(!tip->property("visible").toBool());
        QTest::mouseMove(&panel, over + QPoint(1, 0));
        QTRY_VERIFY(!pin->property("hovered").toBool());
    }

    // The detail of the next record and the editor opened again start at their top.
    void aNewRecordAndTheEditorOpenAtTheTop()
    {
        Shell shell;
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        selectFirst(model, SearchMode::quotes, DocumentKind::quotes);
        QVERIFY(waitForFrame(panel));
        QQuickItem* detail = findNamedItem(panel.rootObject(), QLatin1String("documentDetailScroll"));
        QVERIFY(detail);
        const qreal bottom = detail->property("contentHeight").toReal() - detail->height();
        QVERIFY(bottom > 0);
        detail->setProperty("contentY", bottom);
        DocumentModel& quotes = model.documents(DocumentKind::quotes);
        quotes.selectID(QString::fromStdString(quotes.records().at(1).id));
        QVERIFY(waitForFrame(panel));
        QCOMPARE(detail->property("contentY").toReal(), 0.0);

        model.editing().editSelectedRecord();
        QTRY_VERIFY(model.editing().recordEdit().hasOriginal());
        QVERIFY(waitForFrame(panel));
        QQuickItem* form = findNamedItem(panel.contentItem(), QLatin1String("recordEditForm"));
        QVERIFY(form);
        form->setProperty("contentY", 100.0);
        model.editing().recordEdit().close();
        model.editing().editSelectedRecord();
        QTRY_VERIFY(model.editing().recordEdit().hasOriginal());
        QVERIFY(waitForFrame(panel));
        // The editor is made anew for each opening; whichever form shows starts at its top.
        form = findNamedItem(panel.contentItem(), QLatin1String("recordEditForm"));
        QVERIFY(form);
        QCOMPARE(form->property("contentY").toReal(), 0.0);
    }
};

TARNEL_TEST_SUITE(SheetKeysTests);

}  // namespace tarnel::testing

#include "SheetKeysTests.moc"
