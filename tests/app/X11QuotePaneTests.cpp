#include "AppTestSupport.h"
#include "CopiedQuote.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/LineItemsModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/quote/QuoteModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QQuickItem>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// Sends one key-down to the panel the way the window system does.
void sendComposerKey(SearchPanel& panel, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString());
    QCoreApplication::sendEvent(&panel, &event);
}

// The X clipboard as another program reads it; our own event loop answers xclip meanwhile.
QString clipboardSeenByXclip()
{
    TARNEL_NEEDS(missingProgram("xclip", "xclip"), {});
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
    if (!xclip.waitForStarted(5000)) return QStringLiteral("<xclip did not start>");
    if (!QTest::qWaitFor([&xclip] { return xclip.state() == QProcess::NotRunning; }, 10000))
        return QStringLiteral("<xclip did not finish>");
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// The panel on screen with the selected demo item added to the quote and the composer shown;
// none when the panel never appeared or the composer did not open.
std::unique_ptr<AppDelegate> composerWithOneLine(AppTestHome& home)
{
    auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true});
    delegate->finishLaunching();
    delegate->showSearch();
    SearchPanel& panel = *delegate->panel();
    if (!QTest::qWaitFor([&panel] { return panel.isExposed(); }, 10000)) return nullptr;
    sendComposerKey(panel, Qt::Key_Return, Qt::AltModifier);
    sendComposerKey(panel, Qt::Key_0, Qt::ControlModifier);
    if (!delegate->model().quote().isPresented()) return nullptr;
    return delegate;
}

// How many presses and releases of one key reach a window, as the window system hands them on.
class KeysReaching final : public QObject {
public:
    KeysReaching(QObject& window, int key) : key_(key) { window.installEventFilter(this); }
    int presses = 0;
    int releases = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if ((press || event->type() == QEvent::KeyRelease) && static_cast<QKeyEvent*>(event)->key() == key_)
            ++(press ? presses : releases);
        return false;
    }

private:
    int key_;
};

}  // namespace

class X11QuotePaneTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnQmlWarnings(); }

    // The composer's Copy text key puts the quote on the desktop's clipboard, where another
    // program reads the same text.
    void theQuoteCopyReachesTheDesktopClipboard()
    {
        AppTestHome home;
        auto delegate = composerWithOneLine(home);
        QVERIFY(delegate);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        sendComposerKey(panel, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(model.toast().text(), std::optional<std::string>("Quote copied"));
        const std::optional<std::string> text = model.quote().plainText();
        QVERIFY(text);
        QCOMPARE(clipboardSeenByXclip(), QString::fromStdString(*text));
    }

    // The pointer over a composer line and the item keys typed on the real keyboard: Ctrl+I opens
    // and closes that line's quick look, Ctrl+Alt+I shows its item in Items.
    void theItemKeysActOnTheLineUnderTheRealPointer()
    {
        TARNEL_NEEDS(missingFont("DejaVu Sans", "fonts-dejavu-core"));
        AppTestHome home;
        auto delegate = composerWithOneLine(home);
        QVERIFY(delegate);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QQuickItem* line = nullptr;
        QTRY_VERIFY((line = findNamedItem(panel.rootObject(), QLatin1String("lineItemActions"))) != nullptr);
        QTRY_VERIFY(line->isVisible() && line->width() > 0);
        // Where the panel draws the line once the composer has laid out around it.
        QVERIFY(waitForFrame(panel));

        const QPoint over = line->mapToGlobal(QPointF(line->width() / 2, line->height() / 2)).toPoint();
        xdotool({QStringLiteral("mousemove"), QString::number(over.x()), QString::number(over.y())});
        QTRY_VERIFY(model.lineItems().pointerLine().has_value());
        const std::string key = model.lineItems().pointerLine()->key;
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+i")});
        QTRY_COMPARE(model.lineItems().quickLookKey(), std::optional<std::string>(key));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+i")});
        QTRY_VERIFY(!model.lineItems().quickLookKey());

        const std::string itemID = model.lineItems().pointerLine()->itemID;
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+i")});
        QTRY_VERIFY(!model.quote().isPresented());
        QCOMPARE(model.searchMode(), SearchMode::items);
        QVERIFY(model.itemDirectory().selected());
        QCOMPARE(model.itemDirectory().selected()->id, itemID);

        // Ctrl-click on the line's SKU does the same.
        model.openItem(model.allItems().back());
        QVERIFY(model.itemDirectory().selected()->id != itemID);
        sendComposerKey(panel, Qt::Key_0, Qt::ControlModifier);
        QVERIFY(model.quote().isPresented());
        QQuickItem* sku = nullptr;
        QTRY_VERIFY((sku = findNamedItem(panel.rootObject(), QLatin1String("lineTitle"))) != nullptr);
        QTRY_VERIFY(sku->isVisible() && sku->width() > 0);
        QVERIFY(waitForFrame(panel));
        const QPoint onSKU = sku->mapToGlobal(QPointF(8, sku->height() / 2)).toPoint();
        xdotool({QStringLiteral("mousemove"), QString::number(onSKU.x()), QString::number(onSKU.y()),
                 QStringLiteral("keydown"), QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("1"),
                 QStringLiteral("keyup"), QStringLiteral("ctrl")});
        QTRY_VERIFY(!model.quote().isPresented());
        QCOMPARE(model.itemDirectory().selected()->id, itemID);
    }

    // Ctrl+Z held on the real keyboard, repeating as the server repeats it, undoes one step of a
    // 25-line quote, not every step down to an empty one.
    void aHeldUndoKeyTakesOneStep()
    {
        AppTestHome home;
        auto delegate = composerWithOneLine(home);
        QVERIFY(delegate);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        model.composer().importQuoteText(copiedQuoteOf(model.allItems(), 25));
        QTRY_VERIFY(model.quote().lineCount() >= 25);
        // Two more steps, each its own: an edit settles as a step at the turn after it.
        for (int step = 0; step < 2; ++step) {
            QTRY_VERIFY(model.quote().canEditDraft());
            nextTurn();
            model.quote().removeLine(model.quote().lines().back().id());
            nextTurn();
        }
        const int lines = model.quote().lineCount();
        QTRY_VERIFY(model.quote().canEditDraft());
        QTRY_VERIFY(panel.isActive());

        KeysReaching undoKey(panel, Qt::Key_Z);
        KeysReaching shift(panel, Qt::Key_Shift);
        xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+z")});
        // Held until the panel has heard the key repeat.
        (void)QTest::qWaitFor([&undoKey] { return undoKey.presses > 3; }, 20000);
        xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl+z")});
        // The server sends in order: once a later key has come up, every event of the hold is in.
        xdotool({QStringLiteral("key"), QStringLiteral("shift")});
        QTRY_VERIFY_WITH_TIMEOUT(shift.releases > 0, 10000);
        QVERIFY2(undoKey.presses > 3, qPrintable(QStringLiteral("%1 presses").arg(undoKey.presses)));
        QCOMPARE(model.quote().lineCount(), lines + 1);
        QVERIFY(model.quote().canUndo());
    }

    // The picture key typed on the real keyboard while the picture's Name has the keys, scrolled out
    // of sight above the lines: its message comes with the field in sight, and typing lands there
    // in view.
    void thePictureKeyBringsTheNameItAsksForIntoSight()
    {
        AppTestHome home;
        auto delegate = composerWithOneLine(home);
        QVERIFY(delegate);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        model.composer().importQuoteText(copiedQuoteOf(model.allItems(), 25));
        QTRY_COMPARE(model.quote().lineCount(), 25);
        QQuickItem* nameRow = nullptr;
        QTRY_VERIFY((nameRow = findNamedItem(panel.rootObject(), QLatin1String("pictureName"))) != nullptr);
        QQuickItem* const name = findNamedItem(nameRow, QLatin1String("input"));
        QQuickItem* scroller = findNamedItem(panel.rootObject(), QLatin1String("itemsSection"));
        while (scroller && !scroller->inherits("QQuickFlickable")) scroller = scroller->parentItem();
        QVERIFY(name && scroller);
        QTRY_VERIFY(panel.isActive());
        name->forceActiveFocus(Qt::MouseFocusReason);
        QMetaObject::invokeMethod(scroller, "movementStarted");
        scroller->setProperty("contentY", 0);
        QVERIFY(waitForFrame(panel));
        const auto inSight = [scroller, name] {
            const QRectF sight = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
            return sight.contains(name->mapRectToScene(QRectF(0, 0, name->width(), name->height())));
        };
        QVERIFY(!inSight());

        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+p")});
        QTRY_COMPARE(model.toast().text(), std::optional<std::string>("Enter the customer's name for the quote picture."));
        QTRY_VERIFY(inSight());
        QVERIFY(name->hasActiveFocus());
        xdotool({QStringLiteral("type"), QStringLiteral("D")});
        QTRY_COMPARE(name->property("text").toString(), QStringLiteral("D"));
        QVERIFY(inSight());
    }

    void whatIsTypedOnTheRealKeyboardShowsItsCursor_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("13 lines typed into Describe") << QStringLiteral("describe");
        QTest::newRow("a 25-line quote in Import") << QStringLiteral("import");
        QTest::newRow("a 30-line list pasted") << QStringLiteral("list");
    }

    // Describe's description, Import's text and the cabinet list, filled on the real keyboard past
    // their room, then Ctrl+End and typing: the cursor and what was typed are in sight.
    void whatIsTypedOnTheRealKeyboardShowsItsCursor()
    {
        QFETCH(QString, box);
        AppTestHome home;
        auto delegate = composerWithOneLine(home);
        QVERIFY(delegate);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QTRY_VERIFY(panel.isActive());
        QString filled;
        if (box == QLatin1String("describe")) {
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+d")});
        } else if (box == QLatin1String("import")) {
            filled = QString::fromStdString(copiedQuoteOf(model.allItems(), 25));
            QGuiApplication::clipboard()->setText(filled);
            model.composer().requestQuoteImport();
        } else {
            QStringList lines;
            for (int line = 1; line <= 30; ++line) lines << QStringLiteral("B30 x%1").arg(line);
            filled = lines.join(QLatin1Char('\n'));
            QGuiApplication::clipboard()->setText(filled);
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+v")});
        }
        QQuickItem* editor = nullptr;
        QTRY_VERIFY((editor = panel.activeFocusItem()) && editor->inherits("QQuickTextEdit"));
        QVERIFY(editor->property("box").value<QQuickItem*>());
        if (box == QLatin1String("describe")) {
            for (int line = 1; line <= 13; ++line) {
                xdotool({QStringLiteral("type"), QStringLiteral("Line %1 of the kitchen").arg(line)});
                xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            }
            QTRY_COMPARE(editor->property("text").toString().count(QLatin1Char('\n')), 13);
            QVERIFY(editor->property("text").toString().startsWith(QLatin1String("Line 1 of the kitchen\n")));
        } else if (box == QLatin1String("list")) {
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")});
            QTRY_COMPARE(editor->property("text").toString(), filled);
        } else {
            QTRY_COMPARE(editor->property("text").toString(), filled);
        }
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Home")});
        QTRY_COMPARE(editor->property("cursorPosition").toInt(), 0);
        QTRY_VERIFY(cursorInSight(panel, editor));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+End")});
        xdotool({QStringLiteral("type"), QStringLiteral("ZZZ")});
        QTRY_VERIFY(editor->property("text").toString().endsWith(QLatin1String("ZZZ")));
        QCOMPARE(editor->property("cursorPosition").toInt(), editor->property("length").toInt());
        QTRY_VERIFY(cursorInSight(panel, editor));
        QVERIFY(waitForFrame(panel));
        QVERIFY(cursorInSight(panel, editor));
    }

    // The real keyboard's paste-a-list key opens the list sheet over the whole panel at its own
    // width, and the real Escape closes it and leaves the composer.
    void theListSheetLiesOverTheWholePanelUnderX()
    {
        AppTestHome home;
        auto delegate = composerWithOneLine(home);
        QVERIFY(delegate);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QGuiApplication::clipboard()->setText(QStringLiteral("B30 x2"));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+v")});
        QQuickItem* surface = nullptr;
        QTRY_VERIFY((surface = findNamedItem(panel.contentItem(), QLatin1String("listEditor"))) != nullptr);
        while (surface && surface->objectName() != QLatin1String("sheetSurface")) surface = surface->parentItem();
        QVERIFY(surface);
        QCOMPARE(surface->width(), 720.0);
        const QPointF centre = surface->mapToScene(QPointF(surface->width() / 2, surface->height() / 2));
        QVERIFY(qAbs(centre.x() - panel.width() / 2.0) <= 0.5 && qAbs(centre.y() - panel.height() / 2.0) <= 0.5);

        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(!findNamedItem(panel.contentItem(), QLatin1String("listEditor")));
        QVERIFY(model.quote().isPresented());
    }
};

TARNEL_TEST_SUITE(X11QuotePaneTests);

}  // namespace tarnel::testing

#include "X11QuotePaneTests.moc"
