#pragma once

#include "app/platform/TarnelWindow.h"
#include "core/theme/AppTheme.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

namespace tarnel {
class AppModel;
class QuoteLineList;
}  // namespace tarnel

namespace tarnel::testing {

// The items of that object name at or under `item`, in the item tree's order: a repeater's rows
// and the popups of a window have no object parent to find them by. With `visibleOnly`, a hidden
// item hides what is under it.
QList<QQuickItem*> namedItems(QQuickItem* item, const QString& name, bool visibleOnly = false);
// How many items lie at or under `item` in the item tree, shown or not.
int itemCount(const QQuickItem* item);

class ViewHarness;

// What a harness's look-up gives: the item, or none when the view has no such control. Reaching
// through none (-> or *) gives a blank stand-in rather than a null to crash on, and the test fails
// when its harness ends, naming the control, unless a later look-up of that name found it (a wait
// that ended with the control there). Used as a pointer, it is the item or null.
class FoundItem {
public:
    FoundItem(QQuickItem* item, const ViewHarness& harness, QString sought);
    operator QQuickItem*() const { return item_; }
    QQuickItem* operator->() const { return &reached(); }
    QQuickItem& operator*() const { return reached(); }

private:
    QQuickItem& reached() const;

    QQuickItem* item_;
    const ViewHarness* harness_;
    QString sought_;
};

// A view suite's window on the offscreen platform: a QML source of the test's own over the Tarnel
// module, the still default theme in `scheme`, and the pointer, keys and pictures a test drives and
// checks it with. Items are looked up from the window's content item, so popups are found too.
class ViewHarness {
public:
    ViewHarness(const QByteArray& qml, const QVariantMap& properties, ThemeScheme scheme = ThemeScheme::light);
    // Fails the running test for each control it reached through a look-up that found none.
    virtual ~ViewHarness();
    ViewHarness(const ViewHarness&) = delete;
    ViewHarness& operator=(const ViewHarness&) = delete;

    // Loaded, shown and active; the engine's errors are logged when it did not load.
    bool ready();
    TarnelWindow& view() { return view_; }
    void show(ThemeScheme scheme);
    const AppTheme& theme() const { return theme_; }

    QList<QQuickItem*> all(const QString& name) const;
    FoundItem find(const QString& name) const;
    // The visible item `name` at `index` in the item tree's order.
    FoundItem shown(const QString& name, int index = 0) const;
    // Shown with room on screen.
    bool shows(const QString& name) const;

    // The middle of `item` in the window, once items that just came have laid out, as the pointer
    // would find them.
    QPoint centre(const QQuickItem& item);
    void hover(const QQuickItem& item);
    // The pointer comes to the control first, as a hand's does, then clicks.
    void click(const QQuickItem& item, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void clickAt(QPoint point);
    // Clicks into the field, replaces its text by typing `text`, and presses Return.
    void type(QQuickItem& field, const QString& text);
    // Waits for a frame with every change and writes it to the gallery's `folder` as `name`.png.
    QImage draw(const QString& folder, const QString& name);

private:
    friend class FoundItem;
    FoundItem found(QQuickItem* item, const QString& sought) const;

    QTemporaryDir folder_;
    AppTheme theme_;
    TarnelWindow view_;
    // The look-ups reached through while they found nothing, and the blank item they were given;
    // pointer and keys leave it alone.
    mutable QStringList missing_;
    mutable QQuickItem standIn_;
};

// The quote's lines section inside the titled card the composer frames it in, over the model's
// quote, with `roomBelow` points under the card (for the quick look that opens there).
class LinesSectionView : public ViewHarness {
public:
    explicit LinesSectionView(AppModel& model, ThemeScheme scheme = ThemeScheme::light, int roomBelow = 20);

    QuoteLineList& lines();
    // The control `name` of the shown row of the line at `row`, once the list has made that row.
    // Otherwise the running test fails at `file` and `line`, naming the control, the row and the
    // rows the list made, and it is null: see TARNEL_IN_ROW.
    QQuickItem* inRow(int row, const QString& name, const char* file, int line) const;
    // Written to the composer's gallery.
    QImage draw(const QString& name) { return ViewHarness::draw(QStringLiteral("composer"), name); }
};

// `control`: the control `name` (a literal) of the line at `row` in the LinesSectionView `view`; the
// test function returns, failed, when the list has not made it.
#define TARNEL_IN_ROW(control, view, row, name)                                                                        \
    QQuickItem* const control = (view).inRow((row), QStringLiteral(name), __FILE__, __LINE__);                         \
    if (!control) return

}  // namespace tarnel::testing
