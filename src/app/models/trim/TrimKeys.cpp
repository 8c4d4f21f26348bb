/*
 * Turns key presses into calls on a trim sheet model. Once the item is complete it registers its
 * key names with the attached KeyRules object, whose commandKey signal then leads to act, where
 * the name picks the model call. handle reaches act by another path, looking up the name for a raw
 * key event first. The names registered and the names compared in act must stay spelled alike.
 */
#include "app/models/trim/TrimKeys.h"

#include "app/models/trim/TrimSheetModel.h"
#include "app/platform/KeyRules.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QtQml/qqml.h>

namespace tarnel {

namespace {

// Masking with these drops other flags such as the keypad modifier, which Qt sets on arrow keys on
// macOS and which would keep "Up" from matching.
constexpr Qt::KeyboardModifiers heldModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

}  // namespace

TrimKeys::TrimKeys(QQuickItem* parent) : QQuickItem(parent) {}

void TrimKeys::componentComplete()
{
    QQuickItem::componentComplete();
    // Declared once the engine has made the item, as `KeyRules.commandKeys: […]` would be.
    auto* rules = qobject_cast<KeyRules*>(qmlAttachedPropertiesObject<KeyRules>(this, true));
    rules->setCommandKeys({QStringLiteral("Ctrl+G"), QStringLiteral("Ctrl+T")});
    rules->setSteppingKeys({QStringLiteral("Ctrl+]"), QStringLiteral("Ctrl+["), QStringLiteral("Down"), QStringLiteral("Up")});
    connect(rules, &KeyRules::commandKey, this, &TrimKeys::act);
}

TrimKeys::~TrimKeys() = default;

void TrimKeys::setSheet(TrimSheetModel* sheet)
{
    if (sheet_ == sheet) return;
    sheet_ = sheet;
    Q_EMIT sheetChanged();
}

bool TrimKeys::handle(const QKeyEvent& event)
{
    const KeyRules* rules = KeyRules::of(this);
    const QString keys = rules ? rules->commandKeyFor(QKeySequence(QKeyCombination(event.modifiers() & heldModifiers, Qt::Key(event.key()))))
                               : QString();
    return !keys.isEmpty() && act(keys);
}

// True means the name was recognised, not that anything changed: "Down" on the last row still
// returns true.
bool TrimKeys::act(const QString& keys)
{
    if (!sheet_) return false;
    if (keys == QLatin1String("Ctrl+G")) sheet_->getDesignCounts();
    else if (keys == QLatin1String("Ctrl+T")) sheet_->toggleHighlighted();
    else if (keys == QLatin1String("Ctrl+]")) sheet_->stepProfile(1);
    else if (keys == QLatin1String("Ctrl+[")) sheet_->stepProfile(-1);
    else if (keys == QLatin1String("Down")) sheet_->moveHighlight(1);
    else if (keys == QLatin1String("Up")) sheet_->moveHighlight(-1);
    else return false;
    return true;
}

}  // namespace tarnel

#include "moc_TrimKeys.cpp"
