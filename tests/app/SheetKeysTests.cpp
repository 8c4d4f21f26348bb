#include "AppTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/platform/CoverStack.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <functional>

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

// The running shell on demo data, its panel shown.
struct DemoShell {
    DemoShell() : delegate(std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true}))
    {
        delegate->finishLaunching();
        delegate->showSearch();
        delegate->model().useDemo();
    }
    SearchPanel& panel() { return *delegate->panel(); }
    AppModel& model() { return delegate->model(); }

    AppTestHome home;
    std::unique_ptr<AppDelegate> delegate;
};

struct CoverCase {
    const char* name;
    std::function<void(AppModel&)> open;
};

const CoverCase coverCases[] = {
    {"PDF",
     [](AppModel& model) {
         model.switchMode(SearchMode::invoices);
         DocumentModel& invoices = model.documents(DocumentKind::invoices);
         for (const DocumentRecord& record : invoices.records())
             if (record.number == "INV-002") invoices.selectID(QString::fromStdString(record.id));
         model.openSelectedPDF();
     }},
    {"picture",
     [](AppModel& model) {
         composeDemoQuote(model);
         model.makeQuotePicture();
     }},
    {"replace",
     [](AppModel& model) {
         composeDemoQuote(model);
         model.openReplace(QString::fromStdString(model.quote().lines().front().id()));
     }},
    {"cabinet list",
     [](AppModel& model) {
         model.quote().show();
         model.requestPasteList();
     }},
    {"describe",
     [](AppModel& model) {
         model.quote().show();
         model.draftSession().open();
     }},
    {"import",
     [](AppModel& model) {
         model.quote().show();
         model.requestQuoteImport();
     }},
    {"record editor",
     [](AppModel& model) {
         selectFirst(model, SearchMode::quotes, DocumentKind::quotes);
         model.editSelectedRecord();
     }},
    {"customer editor",
     [](AppModel& model) {
         model.switchMode(SearchMode::customers);
         model.editSelectedCustomer();
     }},
    {"quick look",
     [](AppModel& model) {
         composeDemoQuote(model);
         model.showQuickLook(QStringLiteral("quote:") + QString::fromStdString(model.quote().lines().front().id()));
     }},
};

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

    void theTopCoverTakesTheKeysAfterThePanelWasHiddenAndShown_data()
    {
        QTest::addColumn<int>("index");
        for (int index = 0; index < int(std::size(coverCases)); ++index)
            QTest::newRow(coverCases[index].name) << index;
    }

    // Whatever covers the panel keeps the keys when the hot key hides and shows the panel: typed
    // text and Ctrl+C go to it, not to the search field behind it, and Escape closes it alone.
    void theTopCoverTakesTheKeysAfterThePanelWasHiddenAndShown()
    {
        QFETCH(int, index);
        DemoShell shell;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.panel()));
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        const auto& delegate = shell.delegate;
        coverCases[index].open(model);
        QTRY_VERIFY_WITH_TIMEOUT(CoverStack::top(panel), 10000);
        QQuickItem* cover = CoverStack::top(panel);
        QVERIFY(CoverStack::holdsFocus(panel));
        // Drawn at the panel's size for a reviewer: the sheet's title and footer in sight.
        panel.resize(940, 590);
        QVERIFY(waitForFrame(panel));
        const QString picture = QStringLiteral(TARNEL_GALLERY_OUTPUT "/sheets/") + QString::fromLatin1(coverCases[index].name) + QStringLiteral(".png");
        QVERIFY(panel.grabWindow().save(picture));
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
        QTRY_VERIFY(CoverStack::top(panel) != cover);
        QVERIFY(panel.isVisible());
        QCOMPARE(model.quote().isPresented(), composer);
    }

    // Tab and Shift+Tab go through the composer's fields and its buttons (the customer's, the
    // assembly switch, each row's), one way and back the other.
    void tabVisitsEveryControlOfTheComposerBothWays()
    {
        DemoShell shell;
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
        DemoShell shell;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.panel()));
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        model.quote().show();
        model.draftSession().open();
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
        DemoShell shell;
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
        shell.model().draftSession().open();
        QTRY_VERIFY(CoverStack::top(panel));
        QTRY_VERIFY(!tip->property("visible").toBool());
        QTest::mouseMove(&panel, over + QPoint(1, 0));
        QTRY_VERIFY(!pin->property("hovered").toBool());
    }

    // The detail of the next record and the editor opened again start at their top.
    void aNewRecordAndTheEditorOpenAtTheTop()
    {
        DemoShell shell;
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

        model.editSelectedRecord();
        QTRY_VERIFY(model.recordEdit().hasOriginal());
        QVERIFY(waitForFrame(panel));
        QQuickItem* form = findNamedItem(panel.contentItem(), QLatin1String("recordEditForm"));
        QVERIFY(form);
        form->setProperty("contentY", 100.0);
        model.recordEdit().close();
        model.editSelectedRecord();
        QTRY_VERIFY(model.recordEdit().hasOriginal());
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
