// The palette on a real X server with a window manager, driven by the real keyboard and pointer
// (xdotool): Ctrl+K held opens it once, Enter on "Show quote" runs it and gives the search field
// the focus back, Escape does too, a resting pointer under rows the keys scroll does not take the
// highlight, and Ctrl+K in the settings window brings the panel up with the palette open.
#include "AppTestSupport.h"

#include "app/models/palette/PaletteModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

class X11PaletteTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnQmlWarnings(); }

    void thePaletteAnswersTheRealKeyboardAndPointer()
    {
        AppTestHome home;
        AppDelegate delegate(AppDelegate::Settings{home.defaults(), {}, true});
        delegate.finishLaunching();
        AppModel& model = delegate.model();
        model.useDemo();
        delegate.showSearch();
        SearchPanel& panel = *delegate.panel();
        QVERIFY(QTest::qWaitFor([&panel] { return panel.isExposed() && panel.isActive(); }, 10000));
        QTRY_VERIFY(model.searchFocus().fieldFocused());
        PaletteModel& palette = delegate.palette();

        // Held for a second, the key repeats; the palette opens once and stays open. K is let go
        // before Ctrl, or its next repeat would be a plain "k" typed into the palette's field.
        xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+k"), QStringLiteral("sleep"), QStringLiteral("1"),
                 QStringLiteral("keyup"), QStringLiteral("k"), QStringLiteral("keyup"), QStringLiteral("ctrl")});
        QTRY_VERIFY(palette.isOpen());
        // X delivers keys in order: once a later key has reached the field, every repeat has been read.
        xdotool({QStringLiteral("type"), QStringLiteral("x")});
        QTRY_COMPARE(QString::fromStdString(palette.query()), QStringLiteral("x"));
        QVERIFY(palette.isOpen());
        xdotool({QStringLiteral("key"), QStringLiteral("BackSpace")});
        QTRY_COMPARE(QString::fromStdString(palette.query()), QString());

        xdotool({QStringLiteral("type"), QStringLiteral("show quote")});
        QTRY_COMPARE(QString::fromStdString(palette.query()), QStringLiteral("show quote"));
        QVERIFY(palette.selectedID() == std::optional<std::string>("quote.toggle"));
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QTRY_VERIFY(model.quote().isPresented());
        QVERIFY(!palette.isOpen());
        QTRY_VERIFY(model.searchFocus().fieldFocused());

        // On the demo, "All sales orders…" says in the panel's toast why it opens nothing.
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+k")});
        QTRY_VERIFY(palette.isOpen());
        xdotool({QStringLiteral("type"), QStringLiteral("all sales orders")});
        QTRY_COMPARE(QString::fromStdString(palette.query()), QStringLiteral("all sales orders"));
        QVERIFY(palette.selectedID() == std::optional<std::string>("salesOrders.all"));
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        QTRY_VERIFY(!palette.isOpen());
        QQuickItem* toast = nullptr;
        QTRY_VERIFY((toast = findNamedItem(panel.contentItem(), QLatin1String("toastText"))) && toast->isVisible() &&
                    toast->property("text").toString() == QStringLiteral("Sales orders are not available with demo data."));

        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+k")});
        QTRY_VERIFY(palette.isOpen());
        QTRY_VERIFY(!model.searchFocus().fieldFocused());
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(!palette.isOpen());
        QTRY_VERIFY(model.searchFocus().fieldFocused());

        // The pointer rests over the list; the down arrow alone moves the highlight as rows scroll.
        // It starts in a corner: where it rested as the palette opened (after an earlier run) does
        // not count as a move.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+k")});
        QTRY_VERIFY(palette.isOpen());
        QQuickItem* list = nullptr;
        QTRY_VERIFY((list = findNamedItem(panel.contentItem(), QLatin1String("paletteList"))) != nullptr);
        QTRY_VERIFY(list->height() > 100);
        const QPoint over = list->mapToGlobal(QPointF(list->width() / 2, list->height() / 2)).toPoint();
        xdotool({QStringLiteral("mousemove"), QString::number(over.x()), QString::number(over.y())});
        QTRY_VERIFY(palette.highlight() != 0);
        // The pointer moved: that row took the highlight. The keys move on from there.
        const qint64 pointed = palette.highlight();
        for (int i = 1; i <= 12; ++i) {
            xdotool({QStringLiteral("key"), QStringLiteral("Down")});
            QTRY_COMPARE(palette.highlight(), (pointed + i) % static_cast<qint64>(palette.rows().size()));
        }
        // Rows that scrolled under the resting pointer are hovered again when the next frames are made.
        for (int frame = 0; frame < 2; ++frame) {
            QSignalSpy swapped(&panel, &QQuickWindow::frameSwapped);
            panel.update();
            QVERIFY(swapped.wait(5000));
        }
        QCOMPARE(palette.highlight(), (pointed + 12) % static_cast<qint64>(palette.rows().size()));
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(!palette.isOpen());

        // Ctrl+K in the settings window.
        delegate.openSettings();
        SecondaryWindow* settings = delegate.settingsWindow();
        QVERIFY(settings);
        QVERIFY(QTest::qWaitFor([settings] { return settings->isExposed() && settings->isActive(); }, 10000));
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+k")});
        QTRY_VERIFY(palette.isOpen());
        QTRY_VERIFY(panel.isVisible());
    }
};

TARNEL_TEST_SUITE(X11PaletteTests);

}  // namespace tarnel::testing

#include "X11PaletteTests.moc"
