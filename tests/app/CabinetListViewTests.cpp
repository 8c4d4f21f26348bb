#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "ListFixtures.h"

#include "app/models/quote/CabinetListQuoteHost.h"
#include "app/models/cabinetlist/CabinetListSheet.h"
#include "app/platform/TarnelWindow.h"
#include "app/theme/ThemedRoot.h"
#include "core/assistant/ListPicture.h"
#include "core/theme/AppTheme.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QDropEvent>
#include <QGuiApplication>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <chrono>
#include <optional>
#include "support/TryPatience.h"

namespace tarnel::testing {
namespace listview {
namespace {

// A customer's e-mail as it is pasted: a greeting, lines the rules settle, lines they leave open,
// and a sign-off.
constexpr const char* emailList = "Hi Sam,\n"
                                  "Here is the kitchen list for the Parker job:\n"
                                  "B30 x2\n"
                                  "SB36\n"
                                  "DB18\n"
                                  "W3030 x3\n"
                                  "lazy susan corner 33\n"
                                  "base cabinet\n"
                                  "crown moulding 8ft\n"
                                  "Thanks!\n"
                                  "Dana";

// The catalog the e-mail is matched against: two items share the SKU DB18.
SharedInventoryItems emailCatalog()
{
    std::vector<InventoryItem> items = *listCatalog();
    items.push_back(listCabinet("5", "DB18", "Drawer base 18\" three drawers"));
    items.push_back(listCabinet("6", "DB18", "Drawer base 18\" two drawers"));
    items.push_back(listCabinet("7", "LS33", "Lazy susan corner 33\""));
    return std::make_shared<const std::vector<InventoryItem>>(std::move(items));
}

// The sheet on the offscreen platform in a window of its own; it writes what it drew under the
// build folder for a reviewer to open.
class ShownSheet {
public:
    ShownSheet(CabinetListSheet& sheet, ThemeScheme scheme = ThemeScheme::light)
    {
        view_.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        showStillTheme(*view_.engine(), scheme);
        view_.setInitialProperties({{QStringLiteral("sheet"), QVariant::fromValue(&sheet)}});
        view_.setResizeMode(QQuickView::SizeRootObjectToView);
        view_.resize(860, 900);
        view_.setSource(QUrl::fromLocalFile(QStringLiteral(TARNEL_LIST_SHEET_QML)));
        view_.show();
    }

    bool ready() { return viewShown(view_); }

    // From the window's content, which holds the popups' layer too.
    QQuickItem* find(const QString& name) const { return find(view_.contentItem(), name); }
    static QQuickItem* find(QQuickItem* item, const QString& name)
    {
        if (item->objectName() == name && item->isVisible()) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = find(child, name)) return found;
        return nullptr;
    }
    // The texts shown under `item`, in the item tree's order.
    static QStringList texts(QQuickItem* item)
    {
        QStringList found;
        if (!item || !item->isVisible()) return found;
        if (item->inherits("QQuickText")) found.append(item->property("text").toString());
        for (QQuickItem* child : item->childItems()) found += texts(child);
        return found;
    }
    // Whether the named item takes input: "enabled", "disabled", or "missing" when none shows.
    QString enabled(const QString& name) const
    {
        const QQuickItem* item = find(name);
        if (!item) return QStringLiteral("missing");
        return item->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
    }
    QString text(const QString& name) const
    {
        const QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    // A real click in the middle of `item`, as the pointer gives it. A review row's control
    // ("include-6") may be on a row the list has not made, out of sight: the list is scrolled to
    // the row first, as a user would.
    void click(const QString& name)
    {
        const std::optional<QPointF> centre = placedCentre(name);
        QVERIFY2(centre, qPrintable(QStringLiteral("%1 was not placed in sight").arg(name)));
        QTest::mouseClick(&view_, Qt::LeftButton, Qt::NoModifier, centre->toPoint());
    }
    // The middle of `name` in the window once the lists it is in have placed it in sight, and a
    // frame more has left it where it was. A list lays out the rows it has just made over more than
    // one polish (their heights come as they lay out), and may give a row's items to another row
    // as it scrolls: the item is found again each time.
    std::optional<QPointF> placedCentre(const QString& name)
    {
        std::optional<QPointF> before;
        const QDeadlineTimer deadline(std::chrono::seconds(20));
        while (!deadline.hasExpired()) {
            QQuickItem* item = find(name);
            if (!item) {
                showReviewRow(name);
                item = find(name);
            }
            if (item) {
                reveal(*item);
                (void)QQuickTest::qWaitForPolish(&view_);
                item = find(name);
            }
            std::optional<QPointF> centre;
            if (item) centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            if (centre && centre == before && QRectF(QPointF(0, 0), view_.size()).contains(*centre)) return centre;
            before = centre;
            (void)waitForFrame(view_);
        }
        return std::nullopt;
    }
    // The review's row that `name` ends with the index of ("include-6", "chip-5-0": row 5) in sight.
    void showReviewRow(const QString& name)
    {
        QQuickItem* table = find(QStringLiteral("reviewTable"));
        const QStringList parts = name.split(QLatin1Char('-'));
        bool numbered = false;
        const int row = parts.size() > 1 ? parts.at(1).toInt(&numbered) : 0;
        if (!table || !numbered) return;
        // ListView.Contain
        QMetaObject::invokeMethod(table, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 4));
        if (!QQuickTest::qWaitForPolish(&view_)) qWarning("The sheet was not laid out within the time limit.");
    }
    // Scrolls every list the item is in until the item shows.
    static void reveal(QQuickItem& item)
    {
        for (QQuickItem* above = item.parentItem(); above; above = above->parentItem()) {
            if (!above->inherits("QQuickFlickable")) continue;
            QQuickItem* content = above->property("contentItem").value<QQuickItem*>();
            const qreal top = item.mapToItem(content, QPointF(0, 0)).y();
            const qreal room = above->height() - item.height();
            const qreal most = std::max(0.0, above->property("contentHeight").toReal() - above->height());
            // A list view's content may start above 0 once it has measured the rows it made.
            const qreal origin = above->property("originY").toReal();
            above->setProperty("contentY", std::clamp(top - room / 2, origin, origin + most));
        }
    }
    void type(const QString& text)
    {
        for (const QChar character : text) {
            if (character == QLatin1Char('\n'))
                QTest::keyClick(&view_, Qt::Key_Return);
            else
                QTest::keyClick(&view_, character.toLatin1());
        }
    }
    // Drags the data over the item and drops it there, as a file manager does.
    bool drop(const QString& name, QMimeData* data)
    {
        QQuickItem* item = find(name);
        if (!item) return false;
        return drop(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)), data, Qt::CopyAction) !=
               Qt::IgnoreAction;
    }
    // Drags the data to a point of the window and drops it there, from a source that offers
    // `actions`, as the desktop's drag and drop does: the window answers the drag's move with
    // what a drop would do, and the source drops only on a move that was taken. What the source
    // hears back: a Qt source takes that answer as the drop's outcome, so a drop refused only
    // once it came is heard as taken.
    Qt::DropAction drop(QPointF at, QMimeData* data, Qt::DropActions actions)
    {
        QDragEnterEvent enter(at.toPoint(), actions, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view_, &enter);
        QDragMoveEvent move(at.toPoint(), actions, data, Qt::LeftButton, Qt::NoModifier);
        move.setDropAction(enter.dropAction());
        move.setAccepted(enter.isAccepted());
        QCoreApplication::sendEvent(&view_, &move);
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(&view_, &leave);
            return Qt::IgnoreAction;
        }
        QDropEvent dropped(at, actions, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view_, &dropped);
        return dropped.isAccepted() ? dropped.dropAction() : move.dropAction();
    }
    QImage draw(const QString& name)
    {
        nextTurn();
        QImage image = view_.grabWindow();
        QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/cabinetlist"));
        image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/cabinetlist/") + name + QStringLiteral(".png"));
        return image;
    }
    QQuickView& view() { return view_; }

private:
    TarnelWindow view_;
};

QStringList countsLine(ShownSheet& shown) { return ShownSheet::texts(shown.find(QStringLiteral("counts"))); }

}  // namespace
}  // namespace listview

using namespace listview;

class CabinetListViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnQmlWarnings(); }
    void anEmailListIsReviewedPickedAndAdded();
    void rowsAreSplitAndJoinedFromTheirMenu();
    void aDroppedPdfIsReadIntoTheText();
    void theFlowWrapsLikeWords_data();
    void theFlowWrapsLikeWords();
    void everyMarkInLightAndDark();
    void theSheetFitsANarrowWindow();
    void aPastePastTheLimitIsRefusedAtOnce();
    void theListItOpensWithIsReplacedByAPaste_data();
    void theListItOpensWithIsReplacedByAPaste();
    void aListPastTheLimitOpensAsNone();
    void aDroppedListGoesWhereItIsDropped();
    void aLongListMakesOnlyTheRowsInSight();
};

void CabinetListViewTests::anEmailListIsReviewedPickedAndAdded()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    QuoteModel& quote = model.quote();
    QVERIFY(quote.canEditDraft());
    const std::size_t linesBefore = quote.lines().size();
    int dismissed = 0;
    CabinetListHost host = cabinetListHost(quote);
    host.isCurrent = [] { return true; };
    host.dismiss = [&] { ++dismissed; };
    CabinetListSheet sheet(std::move(host), emailCatalog(), 1, "");
    ShownSheet shown(sheet);
    QVERIFY(shown.ready());

    // Typing reaches the editor at once; Match is off until there is more than white space.
    QCOMPARE(shown.enabled(QStringLiteral("matchButton")), QStringLiteral("disabled"));
    shown.type(QString::fromUtf8(emailList));
    QCOMPARE(sheet.text(), std::string(emailList));
    // The match runs on the thread pool; the button says so until the review comes, which may be
    // before the click's events are all handled: what it showed is taken as the match starts.
    QString whileMatching;
    QString enabledWhileMatching;
    const QMetaObject::Connection noted = QObject::connect(&sheet, &CabinetListSheet::changed, [&] {
        if (!sheet.matching() || !whileMatching.isEmpty()) return;
        whileMatching = shown.text(QStringLiteral("matchButton"));
        enabledWhileMatching = shown.enabled(QStringLiteral("matchButton"));
    });
    shown.click(QStringLiteral("matchButton"));
    QTRY_VERIFY(sheet.review());
    QObject::disconnect(noted);
    QCOMPARE(whileMatching, QStringLiteral("Matching…"));
    QCOMPARE(enabledWhileMatching, QStringLiteral("disabled"));
    // The review takes the keys in its first field, the first row's quantity, selected whole.
    QTRY_COMPARE(shown.view().activeFocusItem()->objectName(), QStringLiteral("quantity-0"));
    QCOMPARE(shown.view().activeFocusItem()->property("selectedText").toString(), QStringLiteral("2"));
    QCOMPARE(countsLine(shown), QStringList({QStringLiteral("3 matched"), QStringLiteral("1 to check"),
                                             QStringLiteral("2 to pick"), QStringLiteral("1 not found")}));
    QCOMPARE(shown.text(QStringLiteral("addButton")), QStringLiteral("Pick or leave out 3 lines"));
    QCOMPARE(shown.enabled(QStringLiteral("addButton")), QStringLiteral("disabled"));

    // Leaving the unknown line out, taking a candidate of the described cabinet and searching for
    // the drawer base leave the list ready to add.
    shown.click(QStringLiteral("include-6"));
    QCOMPARE(shown.text(QStringLiteral("addButton")), QStringLiteral("Pick or leave out 2 lines"));
    shown.click(QStringLiteral("chip-5-0"));
    QCOMPARE(shown.text(QStringLiteral("addButton")), QStringLiteral("Pick or leave out 1 line"));
    shown.click(QStringLiteral("search-2"));
    shown.type(QStringLiteral("DB18"));
    QTRY_VERIFY(shown.find(QStringLiteral("result-0")));
    shown.click(QStringLiteral("result-0"));
    QVERIFY(!shown.find(QStringLiteral("itemSearch")));
    QCOMPARE(countsLine(shown), QStringList({QStringLiteral("3 matched"), QStringLiteral("1 to check"),
                                             QStringLiteral("1 not found"), QStringLiteral("2 picked")}));
    const std::size_t additions = sheet.review()->additions().size();
    QCOMPARE(additions, std::size_t{6});
    // Six lines of 2 + 1 + 1 + 3 + 1 + 1 units: the button counts items as the composer does.
    QCOMPARE(shown.text(QStringLiteral("addButton")), QStringLiteral("Add 9 items to the quote"));
    QCOMPARE(shown.text(QStringLiteral("summary")), QStringLiteral("6 lines priced · 1 left out"));

    const bool couldUndo = quote.canUndo();
    shown.click(QStringLiteral("addButton"));
    QTRY_COMPARE(dismissed, 1);
    QCOMPARE(quote.lines().size(), linesBefore + additions);
    QVERIFY(quote.canUndo());
    quote.undo();
    QCOMPARE(quote.lines().size(), linesBefore);
    QCOMPARE(quote.canUndo(), couldUndo);
}

void CabinetListViewTests::rowsAreSplitAndJoinedFromTheirMenu()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), emailCatalog(), 1, "B30 B15 SB36\nW3030\nDB18");
    ShownSheet shown(sheet);
    QVERIFY(shown.ready());
    shown.click(QStringLiteral("matchButton"));
    QTRY_VERIFY(sheet.review());
    QTRY_COMPARE(shown.view().activeFocusItem()->objectName(), QStringLiteral("quantity-0"));

    shown.click(QStringLiteral("lineMenu-0"));
    QTRY_VERIFY(shown.find(QStringLiteral("lineMenuEntry-1")));
    QCOMPARE(ShownSheet::texts(shown.find(QStringLiteral("lineMenuEntry-1"))),
             QStringList({QStringLiteral("Join with line 2: “W3030”")}));
    shown.click(QStringLiteral("lineMenuEntry-0"));
    QTRY_VERIFY(shown.find(QStringLiteral("splitEditor")));
    QCOMPARE(sheet.splitText(), std::string("B30 B15 SB36"));
    // The editor has the keys and opens on the row's line to be edited: the caret at its end and
    // nothing selected, so that the first Return (as its hint asks) starts the next line and keeps
    // this one instead of replacing it.
    QQuickItem* editor = nullptr;
    QTRY_VERIFY((editor = shown.view().activeFocusItem()) && editor->objectName() == QLatin1String("splitEditor"));
    QCOMPARE(editor->property("selectedText").toString(), QString());
    QCOMPARE(editor->property("cursorPosition").toInt(), editor->property("length").toInt());
    shown.type(QStringLiteral("\n"));
    QCOMPARE(sheet.splitText(), std::string("B30 B15 SB36\n"));
    QTest::keyClick(&shown.view(), Qt::Key_A, Qt::ControlModifier);
    shown.type(QStringLiteral("B30\nB15 x2\nSB36"));
    QCOMPARE(shown.text(QStringLiteral("splitButton")), QStringLiteral("Split into 3 lines"));
    shown.click(QStringLiteral("splitButton"));
    QCOMPARE(sheet.text(), std::string("B30\nB15 x2\nSB36\nW3030\nDB18"));
    QCOMPARE(sheet.review()->rows().size(), std::size_t(5));
    QVERIFY(!shown.find(QStringLiteral("splitEditor")));

    // Joining the last two lines puts them on one line and matches the list again.
    shown.click(QStringLiteral("lineMenu-3"));
    QTRY_VERIFY(shown.find(QStringLiteral("lineMenuEntry-1")));
    shown.click(QStringLiteral("lineMenuEntry-1"));
    QCOMPARE(sheet.text(), std::string("B30\nB15 x2\nSB36\nW3030 DB18"));
    QVERIFY(!shown.find(QStringLiteral("lineMenu")));

    // Ctrl+Return in the split editor finishes the split, not the sheet's add; with nothing to
    // split it keeps the editor, and nothing reaches the quote.
    shown.click(QStringLiteral("lineMenu-0"));
    QTRY_VERIFY(shown.find(QStringLiteral("lineMenuEntry-0")));
    shown.click(QStringLiteral("lineMenuEntry-0"));
    QTRY_VERIFY((editor = shown.view().activeFocusItem()) && editor->objectName() == QLatin1String("splitEditor"));
    QTest::keyClick(&shown.view(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&shown.view(), Qt::Key_Delete);
    QTest::keyClick(&shown.view(), Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(shown.find(QStringLiteral("splitEditor")));
    shown.type(QStringLiteral("B30 x2\nB15"));
    // While the split is open the sheet's add would leave what was typed out: it is greyed, and an
    // add asked another way says why nothing was added.
    QCOMPARE(shown.enabled(QStringLiteral("addButton")), QStringLiteral("disabled"));
    sheet.add();
    QCOMPARE(sheet.addError(), std::optional<std::string>(CabinetListSheet::splitOpen));
    QVERIFY(shown.find(QStringLiteral("splitEditor")));
    QCOMPARE(sheet.splitText(), std::string("B30 x2\nB15"));
    QTest::keyClick(&shown.view(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(sheet.text(), std::string("B30 x2\nB15\nB15 x2\nSB36\nW3030 DB18"));
    QCOMPARE(sheet.addError(), std::nullopt);
    QTRY_VERIFY(sheet.review());
    QVERIFY(!shown.find(QStringLiteral("splitEditor")));
    QCOMPARE(quote.adds, 0);
    QCOMPARE(quote.dismissed, 0);
}

void CabinetListViewTests::aDroppedPdfIsReadIntoTheText()
{
    auto script = std::make_shared<ScriptedAnswers>();
    script->answer = [](int call) { return R"({"lines":["B30 x)" + std::to_string(call) + R"("],"note":null})"; };
    script->allow(2);
    FakeQuote quote;
    quote.assistant = ScriptedAnswers::assistant(script, "Brimmoral's AI");
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("list.pdf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(listPDF(25));
    file.close();
    CabinetListSheet sheet(quote.host(), emailCatalog(), 1, "");
    ShownSheet shown(sheet);
    QVERIFY(shown.ready());

    auto* dropped = new QMimeData();
    dropped->setUrls({QUrl::fromLocalFile(file.fileName())});
    QVERIFY(shown.drop(QStringLiteral("pictureDrop"), dropped));
    // Two pages drawn and read first: slow on a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(sheet.pdfPage() && sheet.pdfPage()->page == 3, 30000);
    QCOMPARE(shown.text(QStringLiteral("pictureStatus")), QStringLiteral("Brimmoral's AI is reading page 3 of 10…"));
    QCOMPARE(shown.enabled(QStringLiteral("matchButton")), QStringLiteral("disabled"));
    shown.draw(QStringLiteral("pdf-reading"));

    shown.click(QStringLiteral("pictureStop"));
    QCOMPARE(sheet.text(), std::string("B30 x1\nB30 x2"));
    QCOMPARE(shown.text(QStringLiteral("listEditor")), QStringLiteral("B30 x1\nB30 x2"));
    QVERIFY(shown.text(QStringLiteral("pictureMessage")).startsWith(QStringLiteral("Stopped before page 3.")));
    delete dropped;
}

void CabinetListViewTests::theFlowWrapsLikeWords_data()
{
    QTest::addColumn<QVariantList>("widths");
    QTest::addColumn<double>("offered");
    QTest::addColumn<QList<QPointF>>("places");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("three of 100 in 250") << QVariantList{100, 100, 100} << 250.0
                                         << QList<QPointF>{{0, 0}, {106, 0}, {0, 27}} << QSizeF(206, 49);
    QTest::newRow("one wider than the row stays first")
        << QVariantList{300, 50} << 250.0 << QList<QPointF>{{0, 0}, {0, 26}} << QSizeF(250, 47);
    QTest::newRow("no width keeps one row")
        << QVariantList{100, 100, 100} << qInf() << QList<QPointF>{{0, 0}, {106, 0}, {212, 0}} << QSizeF(312, 22);
    QTest::newRow("nothing") << QVariantList{} << 250.0 << QList<QPointF>{} << QSizeF(0, 0);
}

void CabinetListViewTests::theFlowWrapsLikeWords()
{
    QFETCH(QVariantList, widths);
    QFETCH(double, offered);
    QFETCH(QList<QPointF>, places);
    QFETCH(QSizeF, size);
    TarnelWindow view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setInitialProperties({{QStringLiteral("widths"), widths}, {QStringLiteral("offered"), offered}});
    view.setSource(QUrl::fromLocalFile(QStringLiteral(TARNEL_FLOW_CASE_QML)));
    QCOMPARE(view.status(), QQuickView::Ready);
    QQuickItem* flow = ShownSheet::find(view.rootObject(), QStringLiteral("flow"));
    QVERIFY(flow);
    QCOMPARE(QSizeF(flow->implicitWidth(), flow->implicitHeight()), size);
    for (int index = 0; index < places.size(); ++index) {
        const QQuickItem* chip = ShownSheet::find(view.rootObject(), QStringLiteral("chip-%1").arg(index));
        QVERIFY(chip);
        QCOMPARE(chip->position(), places[index]);
    }
}

void CabinetListViewTests::everyMarkInLightAndDark()
{
    FakeQuote quote;
    quote.assistant = std::make_shared<DemoListAssistant>();
    // A second drawer base stays to pick once the first is picked.
    CabinetListSheet sheet(quote.host(), emailCatalog(), 1, std::string(emailList) + "\nDB18");
    QVERIFY(matchList(sheet));
    {
        ShownSheet shown(sheet);
        QVERIFY(shown.ready());
        QCOMPARE(shown.text(QStringLiteral("assistText")).left(42),
                 QStringLiteral("Tarnel's rules couldn't settle some lines."));
        QCOMPARE(shown.text(QStringLiteral("askButton")), QStringLiteral("Ask the demo about 2 lines"));
        shown.draw(QStringLiteral("assist-offering"));
        shown.click(QStringLiteral("askButton"));
        QTRY_VERIFY(!sheet.asking());
        QCOMPARE(shown.text(QStringLiteral("assistText")),
                 QStringLiteral("The demo suggested items for 1 of 2 lines. Check each one before adding."));
        shown.click(QStringLiteral("search-2"));
        shown.type(QStringLiteral("DB18"));
        QTRY_VERIFY(shown.find(QStringLiteral("result-1")));
        shown.click(QStringLiteral("result-1"));
    }
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        ShownSheet shown(sheet, scheme);
        QVERIFY(shown.ready());
        QCOMPARE(countsLine(shown), QStringList({QStringLiteral("3 matched"), QStringLiteral("1 to check"),
                                                 QStringLiteral("1 to pick"), QStringLiteral("1 not found"),
                                                 QStringLiteral("1 suggested"), QStringLiteral("1 picked")}));
        shown.draw(scheme == ThemeScheme::light ? QStringLiteral("reviewed-list")
                                                : QStringLiteral("reviewed-list-dark"));
    }
}

// A window narrower than the sheet holds all of it, with a margin, centred.
void CabinetListViewTests::theSheetFitsANarrowWindow()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), emailCatalog(), 1, "B30");
    ShownSheet shown(sheet);
    QVERIFY(shown.ready());
    shown.view().resize(600, 500);
    QTRY_COMPARE(shown.view().contentItem()->width(), 600.0);
    const QQuickItem* surface = shown.find(QStringLiteral("sheetSurface"));
    QVERIFY(surface);
    QTRY_COMPARE(surface->width(), 576.0);
    const QRectF placed = surface->mapRectToScene(QRectF(0, 0, surface->width(), surface->height()));
    QCOMPARE(placed.left(), 12.0);
    QVERIFY(placed.top() >= 12 && placed.bottom() <= 488);
}

// Five megabytes of list on the clipboard: Ctrl+V says why at once and the editor keeps its text.
void CabinetListViewTests::aPastePastTheLimitIsRefusedAtOnce()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), emailCatalog(), 1, "B30");
    ShownSheet shown(sheet);
    QVERIFY(shown.ready());
    QTRY_VERIFY(shown.find(QStringLiteral("listEditor"))->hasActiveFocus());
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString line = QStringLiteral("3  SB36  right door, maple shaker, soft close\n");
    clipboard->setText(line.repeated(5'000'000 / static_cast<int>(line.size())));

    QTest::keyClick(&shown.view(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&shown.view(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(sheet.text(), std::string("B30"));
    QCOMPARE(shown.text(QStringLiteral("listEditor")), QStringLiteral("B30"));
    QCOMPARE(shown.text(QStringLiteral("listError")), QString::fromStdString(CabinetListSheet::tooLong()));
    shown.draw(QStringLiteral("paste-refused"));

    // Dropped on the editor, the same text is refused as the paste is, and the drop is not taken.
    auto* dropped = new QMimeData();
    dropped->setText(clipboard->text());
    QVERIFY(!shown.drop(QStringLiteral("listTextDrop"), dropped));
    QCOMPARE(sheet.text(), std::string("B30"));
    QCOMPARE(shown.text(QStringLiteral("listEditor")), QStringLiteral("B30"));
    QCOMPARE(shown.text(QStringLiteral("listError")), QString::fromStdString(CabinetListSheet::tooLong()));
    delete dropped;

    // A list within the limit is pasted where the cursor is, and the sentence goes.
    clipboard->setText(QStringLiteral("\nW3030"));
    QTest::keyClick(&shown.view(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(sheet.text(), std::string("B30\nW3030"));
    QVERIFY(!shown.find(QStringLiteral("listError")));
    clipboard->clear();
}

// A list of `count` lines, each a cabinet the e-mail's catalog knows, ending in a line break.
QString linesOfList(int count)
{
    const QStringList cabinets = {QStringLiteral("B30 x2"), QStringLiteral("W3030"), QStringLiteral("DB18")};
    QString text;
    for (int line = 0; line < count; ++line) text += cabinets[line % cabinets.size()] + QLatin1Char('\n');
    return text;
}

// The sheet opens on the clipboard's list selected whole: the Ctrl+V its title asks for, or a
// typed line, takes the list's place instead of adding a second copy to it.
void CabinetListViewTests::theListItOpensWithIsReplacedByAPaste_data()
{
    QTest::addColumn<bool>("paste");
    QTest::newRow("Ctrl+V") << true;
    QTest::newRow("typed") << false;
}
void CabinetListViewTests::theListItOpensWithIsReplacedByAPaste()
{
    QFETCH(bool, paste);
    const QString copied = linesOfList(200);
    QGuiApplication::clipboard()->setText(copied);
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), emailCatalog(), 1, copied.toStdString());
    ShownSheet shown(sheet);
    QVERIFY(shown.ready());
    QQuickItem* editor = shown.find(QStringLiteral("listEditor"));
    QTRY_VERIFY(editor->hasActiveFocus());

    if (paste)
        QTest::keyClick(&shown.view(), Qt::Key_V, Qt::ControlModifier);
    else
        shown.type(QStringLiteral("SB36"));
    QCOMPARE(shown.text(QStringLiteral("listEditor")).count(QLatin1Char('\n')), paste ? 200 : 0);
    QCOMPARE(sheet.text(), paste ? copied.toStdString() : std::string("SB36"));
    QGuiApplication::clipboard()->clear();
}

// A list past the limit is refused as its paste would be: the sheet opens empty and says why.
void CabinetListViewTests::aListPastTheLimitOpensAsNone()
{
    FakeQuote quote;
    const QString copied = linesOfList(20'000);
    QVERIFY(static_cast<std::size_t>(copied.size()) > CabinetListSheet::maxText);
    CabinetListSheet sheet(quote.host(), emailCatalog(), 1, copied.toStdString());
    QCOMPARE(sheet.text(), std::string());
    ShownSheet shown(sheet);
    QVERIFY(shown.ready());
    QTRY_VERIFY(shown.find(QStringLiteral("listEditor"))->hasActiveFocus());
    QCOMPARE(shown.text(QStringLiteral("listEditor")), QString());
    QCOMPARE(shown.text(QStringLiteral("listError")), QString::fromStdString(CabinetListSheet::tooLong()));
    QCOMPARE(shown.enabled(QStringLiteral("matchButton")), QStringLiteral("disabled"));
    shown.draw(QStringLiteral("opened-past-the-limit"));

    // What is typed then starts the list, and the sentence goes.
    shown.type(QStringLiteral("B30"));
    QCOMPARE(sheet.text(), std::string("B30"));
    QVERIFY(!shown.find(QStringLiteral("listError")));
}

// Text dragged from another program onto the editor goes where it is dropped, and the source
// that offered to move it hears it was moved; dropped below the typed list, it starts a line of its
// own. Past the limit the drop is not taken: the source hears nothing was, so it keeps its text,
// and the sheet says why.
void CabinetListViewTests::aDroppedListGoesWhereItIsDropped()
{
    FakeQuote quote;
    CabinetListSheet sheet(quote.host(), emailCatalog(), 1, "B30\nW3030");
    ShownSheet shown(sheet);
    QVERIFY(shown.ready());
    QQuickItem* editor = shown.find(QStringLiteral("listEditor"));
    QTRY_VERIFY(editor->hasActiveFocus());
    // Where the cursor would stand after "B30": the start of the line break.
    QRectF caret;
    QVERIFY(QMetaObject::invokeMethod(editor, "positionToRectangle", Q_RETURN_ARG(QRectF, caret), Q_ARG(int, 3)));
    const QPointF afterB30 = editor->mapToScene(QPointF(caret.x(), caret.center().y()));

    QMimeData dropped;
    dropped.setText(QStringLiteral("\nDB18 x2"));
    QCOMPARE(shown.drop(afterB30, &dropped, Qt::MoveAction), Qt::MoveAction);
    QCOMPARE(sheet.text(), std::string("B30\nDB18 x2\nW3030"));
    QCOMPARE(shown.text(QStringLiteral("listEditor")), QStringLiteral("B30\nDB18 x2\nW3030"));
    QCOMPARE(editor->property("cursorPosition").toInt(), 11);

    // 99 kB more fits the limit; one more kilobyte does not.
    const int room = static_cast<int>(CabinetListSheet::maxText) - editor->property("length").toInt();
    QMimeData tooMuch;
    tooMuch.setText(QString(room + 1, QLatin1Char('x')));
    QCOMPARE(shown.drop(afterB30, &tooMuch, Qt::MoveAction), Qt::IgnoreAction);
    QCOMPARE(sheet.text(), std::string("B30\nDB18 x2\nW3030"));
    QCOMPARE(shown.text(QStringLiteral("listError")), QString::fromStdString(CabinetListSheet::tooLong()));
    QMimeData justRoom;
    justRoom.setText(QString(room, QLatin1Char('x')));
    QCOMPARE(shown.drop(afterB30, &justRoom, Qt::CopyAction), Qt::CopyAction);
    QCOMPARE(sheet.text().size(), CabinetListSheet::maxText);
    QVERIFY(!shown.find(QStringLiteral("listError")));

    // A dropped file is the picture bar's to read, never its path as text.
    CabinetListSheet other(quote.host(), emailCatalog(), 1, "B30");
    ShownSheet second(other);
    QVERIFY(second.ready());
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/list.png"))});
    file.setText(QStringLiteral("/tmp/list.png"));
    QQuickItem* otherEditor = second.find(QStringLiteral("listEditor"));
    QTRY_VERIFY(otherEditor);
    QCOMPARE(second.drop(otherEditor->mapToScene(QPointF(20, 20)), &file, Qt::CopyAction), Qt::IgnoreAction);
    QCOMPARE(other.text(), std::string("B30"));

    // On the empty part of the editor below the list, not joined to its last line.
    const QPointF below = otherEditor->mapToScene(QPointF(otherEditor->width() / 2, otherEditor->height() * 0.8));
    QMimeData droppedList;
    droppedList.setText(QStringLiteral("2 B24 x2"));
    QCOMPARE(second.drop(below, &droppedList, Qt::CopyAction), Qt::CopyAction);
    QCOMPARE(other.text(), std::string("B30\n2 B24 x2"));
    QCOMPARE(second.text(QStringLiteral("listEditor")), QStringLiteral("B30\n2 B24 x2"));
    QCOMPARE(otherEditor->property("cursorPosition").toInt(), 12);
}

// A review of 300 rows makes delegates for the rows in sight, and a row scrolled to works.
void CabinetListViewTests::aLongListMakesOnlyTheRowsInSight()
{
    FakeQuote quote;
    std::string text;
    for (int line = 0; line < 300; ++line) text += line % 3 == 0 ? "B30 x2\n" : line % 3 == 1 ? "W3030\n" : "DB18\n";
    CabinetListSheet sheet(quote.host(), emailCatalog(), 1, text);
    QVERIFY(matchList(sheet));
    QCOMPARE(sheet.rows().count(), 300);
    ShownSheet shown(sheet);
    QVERIFY(shown.ready());
    QVERIFY(shown.find(QStringLiteral("row-0")));
    QVERIFY(!ShownSheet::find(shown.view().contentItem(), QStringLiteral("row-299")));
    shown.draw(QStringLiteral("long-list"));

    auto* table = shown.find(QStringLiteral("reviewTable"));
    QVERIFY(table);
    QMetaObject::invokeMethod(table, "positionViewAtEnd");
    QTRY_VERIFY(shown.find(QStringLiteral("include-299")));
    shown.click(QStringLiteral("include-299"));
    QVERIFY(!sheet.review()->rows()[299].included);
    QCOMPARE(shown.find(QStringLiteral("include-299"))->property("checked").toBool(), false);
    shown.click(QStringLiteral("chip-296-0"));
    QVERIFY(sheet.review()->rows()[296].choice);

    // From the top, Tab goes down the rows past the first screenful, and each control it gives the
    // keys to is scrolled into sight. Before each Tab the list has made the row after the focused one.
    QMetaObject::invokeMethod(table, "positionViewAtBeginning");
    QTRY_VERIFY(shown.find(QStringLiteral("include-0")));
    shown.find(QStringLiteral("include-0"))->forceActiveFocus(Qt::TabFocusReason);
    // Within a pixel: the list places its rows at fractions of one.
    const QRectF inSight = table->mapRectToScene(QRectF(0, 0, table->width(), table->height())).adjusted(-1, -1, 1, 1);
    int row = 0;
    for (int step = 0; step < 200 && row < 12; ++step) {
        QTRY_VERIFY(ShownSheet::find(table, QStringLiteral("include-%1").arg(row + 1)));
        QTest::keyClick(&shown.view(), Qt::Key_Tab);
        QQuickItem* focused = shown.view().activeFocusItem();
        QVERIFY(focused && table->isAncestorOf(focused));
        const QRectF placed = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
        QVERIFY2(inSight.contains(placed), qPrintable(focused->objectName()));
        row = focused->objectName().section(QLatin1Char('-'), 1, 1).toInt();
    }
    QCOMPARE(row, 12);
}

TARNEL_TEST_SUITE(CabinetListViewTests);

}  // namespace tarnel::testing

#include "CabinetListViewTests.moc"
