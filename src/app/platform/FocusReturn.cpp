#include "app/platform/FocusReturn.h"

#include "app/platform/CoverStack.h"
#include "app/platform/KeyLayer.h"

#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace tarnel {

namespace {

bool insideOf(const QQuickItem* item, const QQuickItem* scope)
{
    for (; item; item = item->parentItem())
        if (item == scope) return true;
    return false;
}

bool isTextField(const QQuickItem* item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

// A control the keys may rest on: shown, on, and one Tab reaches or a field.
bool restsKeys(const QQuickItem* item)
{
    return item && item->window() && item != item->window()->contentItem() && item->isVisible() &&
           item->isEnabled() && (item->activeFocusOnTab() || isTextField(item));
}

// The controls of `scope` in the window's Tab order, from `from` on (not counting it).
template <typename Visit>
void eachControlAfter(QQuickItem& from, const QQuickItem& scope, Visit visit)
{
    QQuickItem* next = &from;
    // The window's chain runs through everything and comes round: once round is enough.
    for (int step = 0; step < 10000; ++step) {
        next = next->nextItemInFocusChain(true);
        if (!next || next == &from) return;
        if (next != &scope && insideOf(next, &scope) && next->activeFocusOnTab() && restsKeys(next) && visit(*next))
            return;
    }
}

QRectF sceneBounds(const QQuickItem& item) { return item.mapRectToScene(QRectF(0, 0, item.width(), item.height())); }

// The keys' place in one window: what each open part holds, and the control that last had them.
class WindowKeys final : public QObject {
public:
    explicit WindowKeys(QQuickWindow& window) : QObject(&window), window_(window)
    {
        setObjectName(QStringLiteral("tarnelKeys"));
        connect(&window, &QQuickWindow::activeFocusItemChanged, this, &WindowKeys::focusMoved);
        window.installEventFilter(this);
    }

    static WindowKeys& of(QQuickWindow& window)
    {
        auto* keys = window.findChild<WindowKeys*>(QStringLiteral("tarnelKeys"), Qt::FindDirectChildrenOnly);
        return keys ? *keys : *new WindowKeys(window);
    }

    struct Held {
        QPointer<QQuickItem> part;
        QPointer<QQuickItem> before;
        // Where what it holds was, and the control after it, should it go meanwhile.
        QRectF place;
        QPointer<QQuickItem> next;
        bool passing = false;
        bool menu = false;
        // The fields shown as a menu opened: one its choice shows is new.
        std::vector<QPointer<QQuickItem>> fields;
    };
    std::vector<Held> held;

    Held* find(const QQuickItem* part)
    {
        std::erase_if(held, [](const Held& each) { return !each.part; });
        const auto found = std::find_if(held.begin(), held.end(), [part](const Held& each) { return each.part == part; });
        return found == held.end() ? nullptr : &*found;
    }

    std::vector<QPointer<QQuickItem>> shownFields() const
    {
        std::vector<QPointer<QQuickItem>> fields;
        QQuickItem* content = window_.contentItem();
        eachControlAfter(*content, *content, [&fields](QQuickItem& control) {
            if (isTextField(&control)) fields.emplace_back(&control);
            return false;
        });
        return fields;
    }

    // After a menu's choice: a field it showed takes the keys, once the window has laid it out.
    void giveNewField(std::vector<QPointer<QQuickItem>> before, QPointer<QQuickItem> backTo)
    {
        QTimer::singleShot(0, this, [this, before = std::move(before), backTo] {
            QQuickItem* now = window_.activeFocusItem();
            // Keys the choice sent elsewhere (a sheet it opened) stay there.
            if (restsKeys(now) && now != backTo.data()) return;
            const QQuickItem* top = CoverStack::top(window_);
            for (const QPointer<QQuickItem>& field : shownFields()) {
                const bool old = std::any_of(before.begin(), before.end(), [&field](const auto& each) { return each == field; });
                if (old || (top && !insideOf(field, top)) || field->property("readOnly").toBool()) continue;
                KeyLayer::giveKeys(*field);
                return;
            }
        });
    }

    // Gives the keys to the first field of what is on top of the window.
    void giveFirstField()
    {
        QQuickItem* top = CoverStack::top(window_);
        QQuickItem* scope = top ? top : window_.contentItem();
        if (QQuickItem* field = KeyLayer::firstField(*scope)) KeyLayer::giveKeys(*field);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Whoever moves the keys on Tab, the control they reach is brought into sight after.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                QTimer::singleShot(0, this, [this] {
                    if (QQuickItem* focused = window_.activeFocusItem()) FocusReturn::reveal(*focused);
                });
        }
        return false;
    }

private:
    void focusMoved()
    {
        QQuickItem* now = window_.activeFocusItem();
        if (restsKeys(now)) {
            if (now != last_) {
                // Qt keeps the keys on an item that hides with them: its going is watched too.
                QObject::disconnect(lastWatch_);
                lastWatch_ = connect(now, &QQuickItem::visibleChanged, this, &WindowKeys::focusMoved);
                QObject::disconnect(lastOff_);
                lastOff_ = connect(now, &QQuickItem::enabledChanged, this, &WindowKeys::focusMoved);
            }
            last_ = now;
            lastCover_ = CoverStack::top(window_);
            lastPlace_ = sceneBounds(*now);
            lastNext_ = nextControl(*now);
            return;
        }
        if (!hadControl_() || settling_) return;
        settling_ = true;
        // Asked once the window's own handlers have run, those they put off to the next turn too (a
        // closing sheet gives its keys back first, a view hands them on itself), and a row taken
        // out of its list is out of the window.
        QTimer::singleShot(0, this, [this] {
            QTimer::singleShot(0, this, [this] {
                settling_ = false;
                settleLost();
            });
        });
    }

    bool hadControl_() const { return !lastPlace_.isNull(); }

    void settleLost()
    {
        QQuickItem* now = window_.activeFocusItem();
        // Gone: destroyed, taken out of the window, hidden, or a button turned off by its own press;
        // a click beside it leaves it be, and a choice box off while its choice is worked out
        // keeps them.
        const bool gone = !last_ || !insideOf(last_, window_.contentItem()) || !last_->isVisible() ||
                          (!last_->isEnabled() && last_->inherits("QQuickAbstractButton"));
        if (!gone || restsKeys(now) || !window_.isVisible()) return;
        // A list that let its row go as it scrolled out of sight keeps the keys, where they were
        // left on purpose: the view stays where the user scrolled it.
        if (now && now->inherits("QQuickFlickable")) return;
        QQuickItem* top = CoverStack::top(window_);
        // A cover that opened keeps the keys it took.
        if (top && top != lastCover_ && insideOf(now, top)) return;
        handOn(last_, lastPlace_, lastNext_);
    }

public:
    // The part of the window `item` belongs to: the scrolling view around it, else the cover on
    // top, else the window's content.
    QQuickItem& partOf(const QQuickItem& item) const
    {
        QQuickItem* top = CoverStack::top(window_);
        for (QQuickItem* each = item.parentItem(); each; each = each->parentItem())
            if (each == top || each->inherits("QQuickFlickable")) return *each;
        return *window_.contentItem();
    }

    // The control after `item` in the Tab order of its part.
    QQuickItem* nextControl(QQuickItem& item)
    {
        QQuickItem* found = nullptr;
        eachControlAfter(item, partOf(item), [&found](QQuickItem& next) {
            found = &next;
            return true;
        });
        return found;
    }

    // `lost`, at `place` and followed by `next`, went away or turned off with the keys: they go to
    // the control that took its place, else to the next one, else to the first field.
    void handOn(const QPointer<QQuickItem>& lost, const QRectF& place, const QPointer<QQuickItem>& next)
    {
        QQuickItem* top = CoverStack::top(window_);
        const bool lostHere = lost && insideOf(lost, window_.contentItem()) && (!top || insideOf(lost, top));
        const bool nextHere = next && insideOf(next, window_.contentItem()) && (!top || insideOf(next, top));
        QQuickItem& scope = lostHere ? partOf(*lost) : nextHere ? partOf(*next) : top ? *top : *window_.contentItem();
        QQuickItem* chosen = nullptr;
        // The control that took its place: the one that covers most nearly where it was (a list
        // around it covers it too, but far more besides).
        qreal most = 0.2;
        eachControlAfter(scope, scope, [&](QQuickItem& control) {
            const QRectF bounds = sceneBounds(control);
            const QRectF overlap = bounds.intersected(place);
            const qreal both = bounds.width() * bounds.height() + place.width() * place.height() -
                               overlap.width() * overlap.height();
            const qreal share = both > 0 ? overlap.width() * overlap.height() / both : 0;
            if (share > most) {
                most = share;
                chosen = &control;
            }
            return false;
        });
        // Else the next control after it.
        if (!chosen) {
            QQuickItem* from = lostHere ? lost.data() : next.data();
            if (from && !lostHere && restsKeys(from) && insideOf(from, &scope)) chosen = from;
            else if (from)
                eachControlAfter(*from, scope, [&chosen](QQuickItem& control) {
                    chosen = &control;
                    return true;
                });
        }
        if (chosen) chosen->forceActiveFocus(Qt::TabFocusReason);
        else giveFirstField();
    }

private:
    QQuickWindow& window_;
    QPointer<QQuickItem> last_;
    QMetaObject::Connection lastWatch_;
    QMetaObject::Connection lastOff_;
    QPointer<QQuickItem> lastNext_;
    QPointer<QQuickItem> lastCover_;
    QRectF lastPlace_;
    bool settling_ = false;
};

}  // namespace

FocusReturn::FocusReturn(QObject* parent) : QObject(parent) {}

void FocusReturn::hold(QQuickItem* part, QQuickItem* had, Hold kind)
{
    if (!part || !part->window()) return;
    windows_.insert(part, part->window());
    WindowKeys& keys = WindowKeys::of(*part->window());
    WindowKeys::Held* entry = keys.find(part);
    if (!entry) {
        WindowKeys::Held added;
        added.part = part;
        added.passing = kind == Hold::passing;
        added.menu = kind == Hold::menu;
        keys.held.push_back(std::move(added));
        entry = &keys.held.back();
    }
    // A passing part is held anew at each opening, and keeps what it held once closed: a sheet that
    // its command opens asks for it after.
    if (kind == Hold::passing) entry->before = nullptr;
    if (kind == Hold::menu) entry->fields = keys.shownFields();
    if (!had || had == part->window()->contentItem() || (had != part && insideOf(had, part))) return;
    // A passing cover (the palette a command ran from) hands on what it held.
    for (const WindowKeys::Held& other : keys.held)
        if (other.passing && other.part && other.part != part && insideOf(had, other.part)) {
            if (other.before) {
                entry->before = other.before;
                entry->place = other.place;
                entry->next = other.next;
            }
            return;
        }
    entry->before = had;
    entry->place = sceneBounds(*had);
    entry->next = keys.nextControl(*had);
}

void FocusReturn::giveBack(QQuickItem* part)
{
    QQuickWindow* shownIn = part ? (part->window() ? part->window() : windows_.value(part).data()) : nullptr;
    if (!shownIn) return;
    QQuickWindow& window = *shownIn;
    WindowKeys& keys = WindowKeys::of(window);
    WindowKeys::Held* entry = keys.find(part);
    const WindowKeys::Held held = entry ? *entry : WindowKeys::Held{};
    if (entry && !entry->passing) {
        std::erase_if(keys.held, [part](const WindowKeys::Held& each) { return each.part == part; });
        windows_.remove(part);
    }
    QQuickItem* now = window.activeFocusItem();
    // A closing action that put the keys on a control elsewhere, or in a cover it opened, keeps them there.
    const QQuickItem* top = CoverStack::top(window);
    const bool elsewhere = now && !insideOf(now, part) && (restsKeys(now) || (top && !insideOf(part, top) && insideOf(now, top)));
    if (elsewhere && !(held.menu && now == held.before)) return;
    if (held.menu) keys.giveNewField(held.fields, held.before);
    // A menu opened from its box's keys leaves them on the box, where Qt puts them back.
    if (held.menu && held.before == part) return;
    if (held.before && held.before->isVisible() && held.before->isEnabled()) {
        held.before->forceActiveFocus(Qt::OtherFocusReason);
        return;
    }
    // A menu opened by a click while no control had the keys leaves them nowhere, as they were.
    if (held.menu && !held.before) {
        part->setFocus(false);
        return;
    }
    // What had the keys went or turned off meanwhile: they go on from its place, never nowhere.
    if (!held.place.isNull()) keys.handOn(held.before, held.place, held.next);
    else keys.giveFirstField();
}

void FocusReturn::watch(QQuickWindow& window) { WindowKeys::of(window); }

void FocusReturn::reveal(QQuickItem& item)
{
    const QQuickItem* inner = nullptr;
    for (QQuickItem* view = item.parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable")) continue;
        // The part of the item that the views inside this one let show.
        QRectF place = sceneBounds(item);
        if (inner) place = place.intersected(sceneBounds(*inner));
        place = view->mapRectFromScene(place);
        inner = view;
        if (place.isEmpty()) continue;
        const qreal y = view->property("contentY").toReal();
        const qreal top = view->property("originY").toReal();
        const qreal most = std::max(top, top + view->property("contentHeight").toReal() - view->height());
        qreal wanted = y;
        if (place.bottom() > view->height()) wanted = y + place.bottom() - view->height() + 8;
        if (place.top() < 0 || place.height() > view->height() - 16) wanted = y + place.top() - 8;
        wanted = std::clamp(wanted, top, most);
        if (wanted != y) view->setProperty("contentY", wanted);
    }
}

}  // namespace tarnel
