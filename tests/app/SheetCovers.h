#pragma once

// The sheets and other covers that open over the running shell's panel, each opened its own way,
// and what their key tests look for in them.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "AppearanceAccountServer.h"

#include "app/models/app/AppModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <span>

namespace tarnel::testing {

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

// A step of a case that could not happen (what it waits for never came): the row fails there
// rather than going on to wait for what the step was to bring.
void stepFailed(const char* what, const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Whether `item` is `cover` or lies under it in the item tree.
bool withinCover(const QQuickItem* item, const QQuickItem* cover);

// Three demo items in the composer, for a named prospect, and the composer shown.
void composeDemoQuote(AppModel& model);

// The first record of a kind selected in its mode.
void selectFirst(AppModel& model, SearchMode mode, DocumentKind kind);

// The running shell with its panel shown: on demo data, or signed in to the loopback Planwright
// for what the demo does not offer, whose account keeps an appearance once sync turns on.
struct SheetShell {
    // `adjust` changes what the model is built with (a print dialog stood in for, say).
    explicit SheetShell(bool signedIn = false, const std::function<void(AppModel::Settings&)>& adjust = {});
    SearchPanel& panel() { return *delegate->panel(); }
    AppModel& model() { return delegate->model(); }

    AppTestHome home;
    AppModelFixture fixture;
    AppearanceAccountServer appearanceAccount{fixture.session.server};
    std::unique_ptr<AppDelegate> delegate;
};

// One shell on demo data that a suite's rows share (a shell costs about half a second to make), put
// back as the demo starts before each row: its models' work dropped, the palette closed, Items shown
// in the panel at its first size. Where it cannot be (a window beside the panel open, a cover that
// stays), or after a row that failed, a new one is made.
class SharedDemoShell {
public:
    SheetShell& get();
    // For the suite's cleanup(): a row that failed may leave what the next one must not meet.
    void dropIfFailed();
    void drop() { shell_.reset(); }

private:
    std::unique_ptr<SheetShell> shell_;
    QSize size_;
};

struct CoverCase {
    const char* name;
    // The view that makes the cover, under the application's QML folder.
    const char* view;
    std::function<void(AppModel&)> open;
    // Whether Escape closed what the case opened; by default the cover left the top of the stack.
    std::function<bool(AppModel&)> closedByEscape = {};
    bool signedIn = false;
    // A step in the open cover, for a stage that only its own model reaches.
    std::function<void(QQuickWindow&)> inside = {};
    // Whether the cover lists more rows than it shows, making a row's controls only once it is in
    // sight: Tab makes them as it scrolls, and drops those it left behind.
    bool rowsMadeInSight = false;
    // What the staff press in the panel after `open` to bring the cover up, for one a view asks.
    std::function<void(QQuickWindow&)> press = {};
};

// Every cover the tests open, in the order of their rows.
std::span<const CoverCase> coverCases();

// Opens the case's cover over the shell's panel; false when nothing covers the panel.
bool openCover(const CoverCase& cover, AppModel& model, SearchPanel& panel);

// The texts and controls of a sheet that lie outside its surface, so out of sight: those in a
// scrolling area count only when that area itself is cut off.
QList<QQuickItem*> outOfSight(QQuickItem* cover);

// A data row for each cover, named after it, with its index.
void coverRows();

// What Tab should reach: every shown, enabled button, choice box and editable text in `cover`.
QList<QQuickItem*> controlsIn(QQuickItem* cover);

// Each item's type, the nearest object name, its text and focus policy, for a failure message.
QString describedItems(const QList<QQuickItem*>& items);

// The items Tab gives the focus to from the current one, until it comes back round.
QList<QQuickItem*> tabChain(QQuickWindow& window, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace tarnel::testing
