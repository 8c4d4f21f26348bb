#include "ViewHarness.h"

#include "AppTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/quote/QuoteLineList.h"
#include "app/theme/ThemedRoot.h"

#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QStringList>
#include <QTest>

namespace tarnel::testing {

namespace {

// Adds a parent before its descendants, so the first match is the outermost on its branch. With
// visibleOnly a hidden item ends the search of its branch, which loses nothing: in Qt Quick the
// children of a hidden item count as hidden too.
void collectNamed(QQuickItem* item, const QString& name, bool visibleOnly, QList<QQuickItem*>& into)
{
    if (visibleOnly && !item->isVisible()) return;
    if (item->objectName() == name) into.append(item);
    for (QQuickItem* child : item->childItems()) collectNamed(child, name, visibleOnly, into);
}

// Runs pending polish now instead of before the next frame. Children go first, since a parent's
// layout can depend on the sizes they settle on.
void layOut(QQuickItem* item)
{
    for (QQuickItem* child : item->childItems()) layOut(child);
    item->ensurePolished();
}

AppTheme stillTheme()
{
    AppearanceSettings settings;
    settings.reduceMotion = true;
    return AppTheme(*Theme::preset(Theme::defaultID), settings);
}

}  // namespace

QList<QQuickItem*> namedItems(QQuickItem* item, const QString& name, bool visibleOnly)
{
    QList<QQuickItem*> found;
    if (item) collectNamed(item, name, visibleOnly, found);
    return found;
}

// Counts the item itself and hidden descendants too: an item with two children, one of which has a
// child of its own, gives 1 + 2 + 1 = 4.
int itemCount(const QQuickItem* item)
{
    if (!item) return 0;
    int count = 1;
    for (const QQuickItem* child : item->childItems()) count += itemCount(child);
    return count;
}

ViewHarness::ViewHarness(const QByteArray& qml, const QVariantMap& properties, ThemeScheme scheme)
    : theme_(stillTheme())
{
    const QString file = folder_.filePath(QStringLiteral("View.qml"));
    QFile source(file);
    // Closing flushes the text to disk before the engine reads it. If the file can't be opened,
    // the load below fails and ready() reports it.
    if (source.open(QIODevice::WriteOnly)) {
        source.write(qml);
        source.close();
    }
    view_.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Theme, import path and initial properties all have to be in place before setSource, which
    // creates the root object: a required property without a value by then makes the load fail.
    show(scheme);
    view_.setInitialProperties(properties);
    view_.setResizeMode(QQuickView::SizeViewToRootObject);
    view_.setSource(QUrl::fromLocalFile(file));
    view_.show();
}

ViewHarness::~ViewHarness()
{
    // Misses are reported this late because a later lookup may still find the item and strike its
    // name off the list.
    for (const QString& sought : missing_)
        QTest::qFail(qPrintable(QStringLiteral("The view has no control %1, which the test reached for.").arg(sought)),
                     __FILE__, __LINE__);
}

FoundItem::FoundItem(QQuickItem* item, const ViewHarness& harness, QString sought)
    : item_(item), harness_(&harness), sought_(std::move(sought))
{
}

// A miss is noted when the item is used, not when it is looked up, so a test may look for
// something that should be absent. Each sought text is kept once.
QQuickItem& FoundItem::reached() const
{
    if (item_) return *item_;
    if (!harness_->missing_.contains(sought_)) harness_->missing_.append(sought_);
    return harness_->standIn_;
}

// Finding an item clears an earlier miss under the same text, so a test can keep retrying until a
// control appears without failing for its first tries.
FoundItem ViewHarness::found(QQuickItem* item, const QString& sought) const
{
    if (item) missing_.removeAll(sought);
    return {item, *this, sought};
}

// Load errors go to the test log, since a false result alone would not say what broke. The window
// must be active before key input can reach a focused field.
bool ViewHarness::ready()
{
    if (view_.status() != QQuickView::Ready) {
        for (const QQmlError& error : view_.errors()) qWarning("%s", qPrintable(error.toString()));
        return false;
    }
    view_.requestActivate();
    return QTest::qWaitForWindowActive(&view_);
}

void ViewHarness::show(ThemeScheme scheme) { ThemedRoot::of(*view_.engine())->show(theme_, scheme); }

QList<QQuickItem*> ViewHarness::all(const QString& name) const { return namedItems(view_.contentItem(), name); }

FoundItem ViewHarness::find(const QString& name) const
{
    return found(all(name).value(0), QStringLiteral("\"%1\"").arg(name));
}

// index counts visible matches alone: with one hidden match followed by two visible ones, index 1
// is the third match in the tree. An index past the end gives a miss, as value() returns null
// there.
FoundItem ViewHarness::shown(const QString& name, int index) const
{
    QList<QQuickItem*> visible;
    for (QQuickItem* item : all(name))
        if (item->isVisible()) visible.append(item);
    return found(visible.value(index), QStringLiteral("\"%1\" shown (#%2)").arg(name).arg(index));
}

// Judges the first match in the tree, and asks for a real size because an item can be visible with
// no width or height.
bool ViewHarness::shows(const QString& name) const
{
    const QQuickItem* item = find(name);
    return item && item->isVisible() && item->width() > 0 && item->height() > 0;
}

// Lays out the whole window first, or the point could come from stale geometry. An item of 640 by
// 40 at (20, 20) in the scene gives (340, 40).
QPoint ViewHarness::centre(const QQuickItem& item)
{
    layOut(view_.contentItem());
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint();
}

void ViewHarness::hover(const QQuickItem& item)
{
    if (&item != &standIn_) QTest::mouseMove(&view_, centre(item));
}

void ViewHarness::click(const QQuickItem& item, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (&item == &standIn_) return;
    const QPoint point = centre(item);
    // Moving there first lets hover handling see the pointer before the press.
    QTest::mouseMove(&view_, point);
    QTest::mouseClick(&view_, button, modifiers, point);
}

void ViewHarness::clickAt(QPoint point) { QTest::mouseClick(&view_, Qt::LeftButton, Qt::NoModifier, point); }

// Replaces the field's content: the click gives it focus, Ctrl+A and Backspace empty it, and
// Return commits. text must be Latin-1, as toLatin1() gives 0 for other characters.
void ViewHarness::type(QQuickItem& field, const QString& text)
{
    if (&field == &standIn_) return;
    click(field);
    QTest::keyClick(&view_, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view_, Qt::Key_Backspace);
    for (const QChar character : text) QTest::keyClick(&view_, character.toLatin1());
    QTest::keyClick(&view_, Qt::Key_Return);
}

// Waits for a frame so that the picture shows the latest changes. A picture of the same folder and
// name is overwritten.
QImage ViewHarness::draw(const QString& folder, const QString& name)
{
    waitForFrame(view_);
    QImage image = view_.grabWindow();
    const QString path = QStringLiteral(TARNEL_GALLERY_OUTPUT "/") + folder;
    QDir().mkpath(path);
    image.save(path + QStringLiteral("/") + name + QStringLiteral(".png"));
    return image;
}

// The card starts at y 20, so roomBelow is the space left under it: a card 300 high with roomBelow
// 20 gives a height of 340. QML gets pointers to model and its quote, so model must outlive the
// view.
LinesSectionView::LinesSectionView(AppModel& model, ThemeScheme scheme, int roomBelow)
    : ViewHarness("import QtQuick\nimport Tarnel\n"
                  "ThemeWindowBackground { id: root\n"
                  "  required property AppModel model\n  required property QuoteModel quote\n"
                  "  required property int roomBelow\n"
                  "  width: 680; height: card.implicitHeight + 20 + roomBelow\n"
                  "  QuoteSectionCard { id: card; x: 20; y: 20; width: 640; title: \"Items\"\n"
                  "    QuoteLinesSection { objectName: \"section\"; width: parent.width;"
                  " model: root.model; quote: root.quote } } }\n",
                  {{QStringLiteral("model"), QVariant::fromValue(&model)},
                   {QStringLiteral("quote"), QVariant::fromValue(&model.quote())},
                   {QStringLiteral("roomBelow"), roomBelow}},
                  scheme)
{
}

// Needs a loaded view, so call it once ready() has returned true.
QuoteLineList& LinesSectionView::lines()
{
    return *view().rootObject()->findChild<QuoteLineList*>(QStringLiteral("quoteLineList"));
}

namespace {

// The line row `item` lies in (a QuoteLineRow: it has the line's id), else null.
const QQuickItem* lineRowOf(const QQuickItem* item)
{
    // Starts at the item itself. property() gives an invalid variant for a name the object lacks,
    // so rows are recognised without their C++ type.
    for (; item; item = item->parentItem())
        if (item->property("lineID").isValid()) return item;
    return nullptr;
}

}  // namespace

// file and line are the caller's, so a failure points at the test. The result is null after a
// failure, and callers must expect that.
QQuickItem* LinesSectionView::inRow(int row, const QString& name, const char* file, int line) const
{
    // The list makes rows over the turns after a change, and keeps rows scrolled away hidden for
    // other lines: a control is taken from the shown row whose index is the line's.
    const auto control = [&]() -> QQuickItem* {
        for (QQuickItem* item : all(name)) {
            const QQuickItem* lineRow = lineRowOf(item);
            if (lineRow && lineRow->isVisible() && lineRow->property("index").toInt() == row) return item;
        }
        return nullptr;
    };
    QQuickItem* found = nullptr;
    // Each try searches afresh, because rows may be replaced between turns of the event loop.
    if (QTest::qWaitFor([&] { return (found = control()) != nullptr; }, hangPatienceMs)) return found;
    QStringList made;
    for (QQuickItem* item : all(name))
        if (const QQuickItem* lineRow = lineRowOf(item); lineRow && lineRow->isVisible())
            made.append(lineRow->property("index").toString());
    // The two-string arg fills %2 and %3 in one pass, so a percent sign in name can't be taken for
    // a place marker.
    const QString failure = QStringLiteral("Row %1 of the quote's lines has no %2; the list shows it in rows: %3.")
                                .arg(row)
                                .arg(name, made.isEmpty() ? QStringLiteral("none") : made.join(QStringLiteral(", ")));
    QTest::qFail(qPrintable(failure), file, line);
    return nullptr;
}

}  // namespace tarnel::testing
