#include "app/platform/FocusReturn.h"

#include "app/platform/CoverStack.h"
#include "app/platform/KeyLayer.h"
#include "app/platform/KeyRules.h"
#include "app/platform/PartWait.h"
#include "app/platform/PressGuard.h"

#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>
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

// Whether the keys may come to `item` without the user moving them there: never to a field whose
// text reaches customers (the company name every quote prints), nor to an action with no way back.
bool mayTakeKeys(const QQuickItem& item)
{
    const KeyRules* rules = KeyRules::of(&item);
    return !rules || (!rules->reachesCustomers() && !rules->noWayBack());
}

bool takesBack(const QQuickItem& item)
{
    const KeyRules* rules = KeyRules::of(&item);
    return rules && rules->takesBack();
}

// Keys a focused field takes as an edit of its text: typed text, the deleting keys and paste. A
// key the window acts on (an item key under the pointer) leaves the views where they are.
bool editsField(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Paste)) return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) return true;
    return !key.text().isEmpty() && key.text().at(0).isPrint();
}

// The controls of `scope` in the window's Tab order after `from`, coming round to its first ones
// unless `comeRound` is false. A part's controls follow one another in the chain, so the walk ends
// where it leaves the part rather than going round the whole window.
template <typename Visit>
void eachControlAfter(QQuickItem& from, QQuickItem& scope, Visit visit, bool comeRound = true)
{
    // True once `visit` asked to stop.
    const auto walk = [&](QQuickItem& start) {
        QQuickItem* next = &start;
        for (int step = 0; step < 10000; ++step) {
            next = next->nextItemInFocusChain(true);
            if (!next || next == &from || next == &scope || !insideOf(next, &scope)) return false;
            if (next->activeFocusOnTab() && restsKeys(next) && visit(*next)) return true;
        }
        return false;
    };
    if (walk(from) || &from == &scope || !comeRound) return;
    walk(scope);
}

// Whether the keys going on from the end of `scope` may come round to its first control: not in a
// scrolling view, whose first controls lie above what the user was looking at (a step's outcome),
// and would scroll it out of sight.
bool comesRound(const QQuickItem& scope) { return !scope.inherits("QQuickFlickable"); }

QRectF sceneBounds(const QQuickItem& item) { return item.mapRectToScene(QRectF(0, 0, item.width(), item.height())); }

// Whether `part` of `item` (in its own coordinates) shows whole in every scrolling view around it.
bool shownWhole(const QQuickItem& item, const QRectF& part)
{
    const QRectF place = item.mapRectToScene(part);
    for (const QQuickItem* view = item.parentItem(); view; view = view->parentItem())
        if (view->inherits("QQuickFlickable") && !sceneBounds(*view).adjusted(-0.5, -0.5, 0.5, 0.5).contains(place))
            return false;
    return true;
}

// A control shown whole in every scrolling view around it.
bool inSightNow(const QQuickItem* item)
{
    return restsKeys(item) && shownWhole(*item, QRectF(0, 0, item->width(), item->height()));
}

// The part around `item` that the keys follow as it moves (`KeyRules.keysFollow`), if any.
QQuickItem* followedPart(QQuickItem& item)
{
    for (QQuickItem* each = item.parentItem(); each; each = each->parentItem())
        if (const KeyRules* rules = KeyRules::of(each); rules && !rules->keysFollow().isEmpty()) return each;
    return nullptr;
}

// The shown part of `scope` that goes by `name`.
QQuickItem* partNamed(QQuickItem& scope, const QString& name)
{
    for (QQuickItem* child : scope.childItems()) {
        if (!child->isVisible()) continue;
        if (const KeyRules* rules = KeyRules::of(child); rules && rules->keysFollow() == name) return child;
        if (QQuickItem* found = partNamed(*child, name)) return found;
    }
    return nullptr;
}

// The shown controls of `part`, in Tab order.
std::vector<QQuickItem*> controlsOf(QQuickItem& part)
{
    std::vector<QQuickItem*> controls;
    eachControlAfter(part, part, [&controls](QQuickItem& control) {
        controls.push_back(&control);
        return false;
    });
    return controls;
}

// Where a control stood in a part that the keys follow: the part's name, the control's place among
// its controls, and the controls it showed then.
struct Followed {
    QString name;
    int place = 0;
    std::vector<QPointer<QQuickItem>> known;
    QPointer<QQuickItem> control;

    bool isEmpty() const { return name.isEmpty(); }
};

Followed followedAt(QQuickItem& control)
{
    QQuickItem* part = followedPart(control);
    if (!part) return {};
    const std::vector<QQuickItem*> controls = controlsOf(*part);
    Followed followed;
    followed.name = KeyRules::of(part)->keysFollow();
    followed.place = int(std::find(controls.begin(), controls.end(), &control) - controls.begin());
    followed.known.assign(controls.begin(), controls.end());
    followed.control = &control;
    return followed;
}

// The control of `part` the keys land on as they follow it: the one that takes back what was just
// done, else the nearest to their place of those it did not show before, else the control they
// left, come back, else the nearest to their place; never one they may not be handed, nor, awaited,
// one that starts a sale. None while the control they left, or another it showed, is still there,
// off: the part's change is under way.
QQuickItem* landingIn(QQuickItem& part, const Followed& followed, bool awaited)
{
    const std::vector<QQuickItem*> controls = controlsOf(part);
    const auto known = [&followed](const QQuickItem* control) {
        return std::any_of(followed.known.begin(), followed.known.end(), [control](const auto& each) { return each == control; });
    };
    const auto nearest = [&](auto wanted) -> QQuickItem* {
        QQuickItem* chosen = nullptr;
        int distance = 0;
        for (int index = 0; index < int(controls.size()); ++index) {
            QQuickItem* control = controls[std::size_t(index)];
            const KeyRules* rules = KeyRules::of(control);
            if (!mayTakeKeys(*control) || !wanted(*control) || (awaited && rules && rules->startsSale())) continue;
            // At or after their place before one as far before it.
            const int from = index >= followed.place ? 2 * (index - followed.place) : 2 * (followed.place - index) - 1;
            if (!chosen || from < distance) {
                chosen = control;
                distance = from;
            }
        }
        return chosen;
    };
    if (QQuickItem* back = nearest([](const QQuickItem& control) { return takesBack(control); })) return back;
    if (QQuickItem* fresh = nearest([&known](const QQuickItem& control) { return !known(&control); })) return fresh;
    // A control it showed that is still shown but off (a card's button while its press is
    // answered): the part's change is under way.
    const bool underWay = std::any_of(followed.known.begin(), followed.known.end(), [&part](const auto& each) {
        return each && insideOf(each, &part) && each->isVisible() && !each->isEnabled();
    });
    if (followed.control && insideOf(followed.control, &part)) {
        QQuickItem* left = followed.control;
        if (std::find(controls.begin(), controls.end(), left) != controls.end() && mayTakeKeys(*left)) return left;
        // One that hid for good ("Cancel checkout…" once paid) leaves the keys to the nearest.
        if (left->isVisible()) return nullptr;
    }
    return underWay ? nullptr : nearest([](const QQuickItem&) { return true; });
}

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
        // The part it lay in, should that move or change meanwhile.
        Followed followed;
        bool passing = false;
        bool menu = false;
        bool popover = false;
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

    // `entry` holds `had`, where it is and the control after it.
    void holdAt(Held& entry, QQuickItem& had)
    {
        entry.before = &had;
        entry.place = sceneBounds(had);
        entry.followed = followedAt(had);
        // What has the keys already knows the control after it: every sheet of the window holds it
        // at each move of the keys.
        entry.next = &had == last() ? lastNext() : nextControl(had);
    }

    // Gives the keys to the control that what is on top of the window opens on.
    void giveOpening()
    {
        QQuickItem* top = CoverStack::top(window_);
        if (QQuickItem* field = FocusReturn::opening(top ? *top : *window_.contentItem())) KeyLayer::giveKeys(*field);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::MouseButtonPress) {
            PressGuard::of().clicked(window_);
            if (waiting_) waiting_->userActed();
        }
        if (watched == &window_ && event->type() == QEvent::KeyPress) {
            auto& pressed = *static_cast<QKeyEvent*>(event);
            if (PressGuard::of().stray(pressed, window_)) {
                pressed.accept();
                return true;
            }
            if (waiting_ && !pressed.isAutoRepeat()) waiting_->userActed();
            const int key = pressed.key();
            // Whoever moves the keys on Tab, the control they reach is brought into sight after.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                QTimer::singleShot(0, this, [this] {
                    if (QQuickItem* focused = window_.activeFocusItem()) FocusReturn::reveal(*focused);
                });
            else if (QQuickItem* focused = window_.activeFocusItem(); focused && editsField(pressed))
                revealTypedIn(*focused);
        }
        return false;
    }

private:
    // An edit reaching a field out of sight (one the user scrolled away from, or left at a view's
    // edge) brings it into sight first: what it types is seen as it lands. A field taller than its
    // view shows its cursor.
    static void revealTypedIn(QQuickItem& field)
    {
        if (!isTextField(&field) || field.property("readOnly").toBool()) return;
        QRectF place(0, 0, field.width(), field.height());
        for (const QQuickItem* view = field.parentItem(); view; view = view->parentItem())
            if (view->inherits("QQuickFlickable")) {
                if (field.height() > view->height() - 16) place = field.property("cursorRectangle").toRectF();
                break;
            }
        if (!shownWhole(field, place)) FocusReturn::reveal(field, place);
    }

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
                lastBesideOff_ = offBeside(*now);
            }
            last_ = now;
            lastFollowed_ = followedAt(*now);
            lastCover_ = CoverStack::top(window_);
            lastInCover_ = lastCover_ != nullptr;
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
        if (restsKeys(now) || !window_.isVisible()) return;
        // A row its own button's press took out of its list (a line's delete), whose item the list
        // made again for another line: the list took the keys back, but they were where the user
        // was working, not on a row scrolled out of sight. They go to the control now standing
        // nearest their place in the list: the next line's, or the last line's after the last.
        if (now && now->inherits("QQuickFlickable") && PressGuard::of().pressedWith(window_, last_)) {
            if (QQuickItem* nearest = nearestIn(*now, lastPlace_)) {
                nearest->forceActiveFocus(Qt::TabFocusReason);
                FocusReturn::reveal(*nearest);
                return;
            }
        }
        if (!gone) return;
        // A part that moved (made anew where it now stands) or changed takes them where it stands.
        const Followed followed = lastFollowed_;
        if (!followed.isEmpty() && follow(followed)) return;
        // A list that let its row go as it scrolled out of sight keeps the keys, where they were
        // left on purpose: the view stays where the user scrolled it. A button that turned itself
        // off in sight is not such a row.
        const bool turnedOff = last_ && last_->isVisible() && !last_->isEnabled();
        if (now && now->inherits("QQuickFlickable") && !turnedOff) {
            if (!followed.isEmpty()) awaitPart(followed, now);
            return;
        }
        QQuickItem* top = CoverStack::top(window_);
        // A cover that opened keeps the keys it took.
        if (top && top != lastCover_ && insideOf(now, top)) return;
        // The cover it lay in went out of sight with it (an editor hidden with its draft kept as
        // the mode changes): nothing of it took its place, and a hidden editor holds no keys.
        if (lastInCover_ && (!lastCover_ || !lastCover_->isVisible())) return giveOpening();
        handOn(last_, lastPlace_, lastNext_, lastBesideOff_);
        // A part that moves shows no control while its move is under way (a pickup being marked):
        // the keys wait where they were handed, and follow once it stands again, unless they were
        // moved meanwhile.
        if (!followed.isEmpty()) awaitPart(followed, window_.activeFocusItem());
    }

public:
    // Gives the keys to the control of the part they follow that they land on there; false while
    // that part shows none.
    bool follow(const Followed& followed, bool awaited = false)
    {
        QQuickItem* top = CoverStack::top(window_);
        QQuickItem* part = partNamed(top ? *top : *window_.contentItem(), followed.name);
        QQuickItem* chosen = part ? landingIn(*part, followed, awaited) : nullptr;
        if (!chosen) return false;
        chosen->forceActiveFocus(Qt::TabFocusReason);
        FocusReturn::reveal(*chosen);
        return true;
    }

    // The part the keys follow shows no control yet: they wait on `handedTo` for it (`PartWait`).
    void awaitPart(const Followed& followed, QQuickItem* handedTo)
    {
        if (waiting_) waiting_->deleteLater();
        waiting_ = new PartWait(window_, handedTo, [this, followed] { return follow(followed, true); });
    }

    // The control that said it opens the next cover of the window (`FocusReturn::opens`), for this
    // turn only.
    void openingFrom(QQuickItem* opener)
    {
        opener_ = opener;
        QTimer::singleShot(0, this, [this] { opener_ = nullptr; });
    }
    QQuickItem* takeOpener() { return std::exchange(opener_, nullptr); }

private:
    // The control of `list` that stands nearest `place`.
    static QQuickItem* nearestIn(QQuickItem& list, const QRectF& place)
    {
        QQuickItem* chosen = nullptr;
        qreal distance = 0;
        eachControlAfter(list, list, [&](QQuickItem& control) {
            if (!mayTakeKeys(control)) return false;
            const QPointF apart = sceneBounds(control).center() - place.center();
            const qreal each = apart.x() * apart.x() + apart.y() * apart.y();
            if (!chosen || each < distance) {
                chosen = &control;
                distance = each;
            }
            return false;
        });
        return chosen;
    }

    // The buttons beside `control` that are off or hidden as it takes the keys: one that comes on
    // as it goes has taken its place ("Sign in" once its sign-in is cancelled).
    static std::vector<QPointer<QQuickItem>> offBeside(const QQuickItem& control)
    {
        std::vector<QPointer<QQuickItem>> off;
        if (const QQuickItem* row = control.parentItem())
            for (QQuickItem* each : row->childItems())
                if (each != &control && each->activeFocusOnTab() && !restsKeys(each)) off.emplace_back(each);
        return off;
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
        QQuickItem& part = partOf(item);
        eachControlAfter(item, part, [&found](QQuickItem& next) {
            found = &next;
            return true;
        }, comesRound(part));
        return found;
    }

    // `lost`, at `place` and followed by `next`, went away or turned off with the keys: they go to
    // the control that took its place (one beside it that came on, else the one where it was),
    // else to the next control of its cover or scrolling view, else to the control the window
    // opens on. A field whose text reaches customers is never chosen.
    void handOn(const QPointer<QQuickItem>& lost, const QRectF& place, const QPointer<QQuickItem>& next,
                const std::vector<QPointer<QQuickItem>>& besideOff = {})
    {
        QQuickItem* top = CoverStack::top(window_);
        const auto here = [this, top](const QQuickItem* item) {
            return item && insideOf(item, window_.contentItem()) && (!top || insideOf(item, top));
        };
        const bool lostHere = here(lost);
        const bool nextHere = here(next);
        QQuickItem& scope = lostHere ? partOf(*lost) : nextHere ? partOf(*next) : top ? *top : *window_.contentItem();
        QQuickItem* chosen = nullptr;
        for (const QPointer<QQuickItem>& each : besideOff)
            if (here(each) && each->activeFocusOnTab() && restsKeys(each) && mayTakeKeys(*each)) {
                chosen = each;
                break;
            }
        // The one that covers most nearly where it was (a list around it covers it too, but far
        // more besides).
        qreal most = 0.2;
        if (!chosen) eachControlAfter(scope, scope, [&](QQuickItem& control) {
            if (!mayTakeKeys(control)) return false;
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
        // Else the next control after it in its cover or scrolling view: the window itself opens on
        // its own first field.
        if (!chosen && &scope != window_.contentItem()) {
            QQuickItem* from = lostHere ? lost.data() : next.data();
            if (from && !lostHere && restsKeys(from) && insideOf(from, &scope) && mayTakeKeys(*from)) chosen = from;
            else if (from)
                eachControlAfter(*from, scope, [&chosen](QQuickItem& control) {
                    if (!mayTakeKeys(control)) return false;
                    chosen = &control;
                    return true;
                }, comesRound(scope));
        }
        if (!chosen) return giveOpening();
        chosen->forceActiveFocus(Qt::TabFocusReason);
        FocusReturn::reveal(*chosen);
    }

    QQuickItem* last() const { return last_; }
    QQuickItem* lastNext() const { return lastNext_; }

private:
    QQuickWindow& window_;
    QPointer<QQuickItem> opener_;
    QPointer<QQuickItem> last_;
    QMetaObject::Connection lastWatch_;
    QMetaObject::Connection lastOff_;
    QPointer<QQuickItem> lastNext_;
    QPointer<QQuickItem> lastCover_;
    bool lastInCover_ = false;
    QRectF lastPlace_;
    std::vector<QPointer<QQuickItem>> lastBesideOff_;
    // The moving part the last control lay in, and its place among that part's controls.
    Followed lastFollowed_;
    bool settling_ = false;
    QPointer<PartWait> waiting_;
};

}  // namespace

FocusReturn::FocusReturn(QObject* parent) : QObject(parent) {}

void FocusReturn::opens(QQuickItem* opener)
{
    if (opener && opener->window()) WindowKeys::of(*opener->window()).openingFrom(opener);
}

QQuickItem* FocusReturn::returnPoint(QQuickItem* had, QQuickItem* opener)
{
    if (!opener || !restsKeys(opener) || !mayTakeKeys(*opener)) return had;
    if (followedPart(*opener) || !inSightNow(had)) return opener;
    return had;
}

void FocusReturn::hold(QQuickItem* part, QQuickItem* had, QQuickItem* opener, Hold kind)
{
    if (!part || !part->window()) return;
    windows_.insert(part, part->window());
    WindowKeys& keys = WindowKeys::of(*part->window());
    // A sheet coming up takes the opener that said so; one held while hidden is not opening.
    if (kind == Hold::sheet && !opener && part->isVisible()) opener = keys.takeOpener();
    WindowKeys::Held* entry = keys.find(part);
    if (!entry) {
        WindowKeys::Held added;
        added.part = part;
        added.passing = kind == Hold::passing;
        added.menu = kind == Hold::menu;
        added.popover = kind == Hold::popover;
        keys.held.push_back(std::move(added));
        entry = &keys.held.back();
    }
    // A passing part is held anew at each opening, and keeps what it held once closed: a sheet that
    // its command opens asks for it after.
    if (kind == Hold::passing) entry->before = nullptr;
    if (kind == Hold::menu) entry->fields = keys.shownFields();
    // Keys already in the part (its field took them as it was made) leave what was held.
    const bool inPart = !had || had == part->window()->contentItem() || (had != part && insideOf(had, part));
    // A passing cover (the palette a command ran from) hands on what it held.
    const WindowKeys::Held* passed = nullptr;
    if (!inPart)
        for (const WindowKeys::Held& other : keys.held)
            if (other.passing && other.part && other.part != part && insideOf(had, other.part)) {
                passed = &other;
                break;
            }
    QQuickItem* const was = inPart ? entry->before.data() : passed ? passed->before.data() : had;
    if (QQuickItem* back = returnPoint(was, opener); back != was) return keys.holdAt(*entry, *back);
    if (inPart) return;
    if (!passed) return keys.holdAt(*entry, *had);
    if (passed->before) {
        entry->before = passed->before;
        entry->place = passed->place;
        entry->next = passed->next;
        entry->followed = passed->followed;
    }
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
    if (elsewhere && !(held.menu && now == held.before) && !held.popover) return;
    if (held.menu) keys.giveNewField(held.fields, held.before);
    // A menu opened from its box's keys leaves them on the box, where Qt puts them back.
    if (held.menu && held.before == part) return;
    if (held.before && held.before->isVisible() && held.before->isEnabled()) {
        held.before->forceActiveFocus(Qt::OtherFocusReason);
        revealOpened(*held.before);
        return;
    }
    // A menu opened by a click while no control had the keys leaves them nowhere, as they were.
    if (held.menu && !held.before) {
        part->setFocus(false);
        return;
    }
    // What had the keys lay in a part that moved or changed meanwhile (the card a question
    // changed): they go to its control there, once it shows one.
    if (!held.followed.isEmpty() && keys.follow(held.followed)) return;
    // What had the keys went or turned off meanwhile: they go on from its place, never nowhere.
    if (!held.place.isNull()) keys.handOn(held.before, held.place, held.next);
    else keys.giveOpening();
    if (!held.followed.isEmpty()) keys.awaitPart(held.followed, window.activeFocusItem());
}

void FocusReturn::watch(QQuickWindow& window) { WindowKeys::of(window); }

QQuickItem* FocusReturn::opening(QQuickItem& part)
{
    const auto declared = [](const QQuickItem& item) -> QQuickItem* {
        const KeyRules* rules = KeyRules::of(&item);
        QQuickItem* field = rules ? rules->firstField() : nullptr;
        return field && field->isVisible() && field->isEnabled() ? field : nullptr;
    };
    if (QQuickItem* field = declared(part)) return field;
    // A window's view declares it for the window's content it fills.
    if (part.window() && &part == part.window()->contentItem())
        for (const QQuickItem* view : part.childItems())
            if (QQuickItem* field = declared(*view)) return field;
    return KeyLayer::firstField(part);
}

bool FocusReturn::inSight(QQuickItem* item) const { return inSightNow(item); }

void FocusReturn::revealOpened(QQuickItem& item)
{
    if (const KeyRules* rules = KeyRules::of(&item); rules && !rules->revealedOnFocus()) return;
    QQuickWindow* window = item.window();
    if (!window) return;
    std::vector<QPointer<QQuickItem>> views;
    for (QQuickItem* view = item.parentItem(); view; view = view->parentItem())
        if (view->inherits("QQuickFlickable")) views.emplace_back(view);
    // Where this left each view: one moved since by anything else (the user) is left there.
    auto left = std::make_shared<std::vector<qreal>>();
    const auto revealNow = [&item, views, left] {
        reveal(item);
        left->clear();
        for (const QPointer<QQuickItem>& view : views) left->push_back(view ? view->property("contentY").toReal() : 0);
    };
    revealNow();
    // What opened with it is placed in the frames that follow: two cover a list laid out in one and
    // the view around it sized in the next. The keys moving on end it.
    auto* pending = new QObject(&item);
    auto frames = std::make_shared<int>(2);
    QObject::connect(window, &QQuickWindow::afterAnimating, pending, [pending, frames, views, left, revealNow] {
        for (std::size_t each = 0; each < views.size(); ++each)
            if (!views[each] || views[each]->property("contentY").toReal() != left->at(each)) return pending->deleteLater();
        revealNow();
        if (--*frames <= 0) pending->deleteLater();
    });
    QObject::connect(&item, &QQuickItem::activeFocusChanged, pending, &QObject::deleteLater);
}

void FocusReturn::reveal(QQuickItem& item) { reveal(item, QRectF(0, 0, item.width(), item.height())); }

void FocusReturn::reveal(QQuickItem& item, const QRectF& part)
{
    const QQuickItem* inner = nullptr;
    for (QQuickItem* view = item.parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable")) continue;
        // The part of the item that the views inside this one let show.
        QRectF place = item.mapRectToScene(part);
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
        // One that shows with the view at its top has the view there: the title above the first
        // control comes back in sight as Tab comes round.
        if (y + place.bottom() - top + 8 <= view->height()) wanted = top;
        wanted = std::clamp(wanted, top, most);
        if (wanted != y) view->setProperty("contentY", wanted);
    }
}

}  // namespace tarnel

#include "moc_FocusReturn.cpp"
