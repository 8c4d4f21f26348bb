/*
 * Presents the lines of the record being edited as a Qt list model, together with a few summary
 * values such as the currency and whether a line can be added. The editor's form is the source:
 * rows_ is only a drawn copy, and the edits here go to the editor instead of to the rows. When the
 * editor emits changed(), refresh() draws all lines anew, and applyRows() merges them by line ID
 * and announces what differs. The summary values are compared separately and have their own
 * signal.
 */
#include "app/models/records/RecordLineList.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/LineItemsModel.h"
#include "app/models/KeyedRows.h"
#include "app/models/records/RecordEditModel.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"
#include "core/records/PlanwrightRecordKind.h"
#include "core/records/RecordInput.h"

#include <algorithm>

namespace tarnel {

namespace {

// The text of a line a field edits; none for a field the editor does not offer.
std::string* lineField(RecordEditLine& line, const QString& field)
{
    if (field == QLatin1String("description")) return &line.description;
    if (field == QLatin1String("quantity")) return &line.quantity;
    if (field == QLatin1String("rate")) return &line.rate;
    if (field == QLatin1String("name")) return &line.name;
    return nullptr;
}

}  // namespace

// The editor is also the QObject parent, which ties this list to the lifetime of the object that
// edit_ refers to. The list isn't filled here; it stays empty until the editor first emits
// changed().
RecordLineList::RecordLineList(RecordEditModel& edit) : QAbstractListModel(&edit), edit_(edit)
{
    connect(&edit, &RecordEditModel::changed, this, &RecordLineList::refresh);
}

// The list is flat: Qt asks with a valid parent for the children of a row, and there are none.
int RecordLineList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant RecordLineList::data(const QModelIndex& index, int role) const
{
    // A valid index can't have a negative row, so only the upper end is tested. It matters for an
    // index kept from before lines were removed.
    if (!index.isValid() || index.row() >= count()) return {};
    const Row& shown = row(index.row());
    switch (role) {
    case lineIDRole:
        return shown.lineID;
    case skuRole:
        return shown.sku;
    case nameRole:
        return shown.name;
    case descriptionRole:
        return shown.description;
    case quantityRole:
        return shown.quantity;
    case rateRole:
        return shown.rate;
    case unitRole:
        return shown.unit;
    case itemIDRole:
        return shown.itemID;
    case stockItemIDRole:
        return shown.stockItemID;
    case isSectionRole:
        return shown.isSection;
    case isSubtotalRole:
        return shown.isSubtotal;
    case amountTextRole:
        return shown.amountText;
    case canMoveUpRole:
        return shown.canMoveUp;
    case canMoveDownRole:
        return shown.canMoveDown;
    case canRemoveRole:
        return shown.canRemove;
    default:
        return {};
    }
}

// These names are what the views bind to. A new role needs an entry here, a case in data(), a
// value in refresh() and a note() in announceChanges(); without the last, views keep showing the
// old value.
QHash<int, QByteArray> RecordLineList::roleNames() const
{
    return {{lineIDRole, "lineID"},
            {skuRole, "sku"},
            {nameRole, "name"},
            {descriptionRole, "description"},
            {quantityRole, "quantity"},
            {rateRole, "rate"},
            {unitRole, "unit"},
            {itemIDRole, "itemID"},
            {stockItemIDRole, "stockItemID"},
            {isSectionRole, "isSection"},
            {isSubtotalRole, "isSubtotal"},
            {amountTextRole, "amountText"},
            {canMoveUpRole, "canMoveUp"},
            {canMoveDownRole, "canMoveDown"},
            {canRemoveRole, "canRemove"}};
}

// Builds all rows from scratch on each change instead of tracking single edits, and leaves it to
// applyRows() to find the differences. The summary is then compared value by value, so ordinary
// typing in a line doesn't emit summaryChanged().
void RecordLineList::refresh()
{
    const RecordEditForm& form = edit_.form();
    const PlanwrightRecordKind kind = edit_.kind();
    const std::optional<RecordView>& original = edit_.original();
    const std::string currency = original ? original->currency : std::string();
    const int precision = edit_.ratePrecision();
    const auto lineCount = form.lines.size();

    std::vector<Row> next;
    next.reserve(lineCount);
    for (std::size_t place = 0; place < lineCount; ++place) {
        const RecordEditLine& line = form.lines[place];
        // A section has no amount. A line whose estimate gives no value, too, shows the dash below
        // instead of a price.
        const std::optional<Decimal> total = line.isSection() ? std::nullopt : line.estimatedTotal(precision);
        Row drawn;
        drawn.lineID = qtText(line.id);
        drawn.sku = qtText(line.sku);
        drawn.name = qtText(line.name);
        drawn.description = qtText(line.description);
        drawn.quantity = qtText(line.quantity);
        drawn.rate = qtText(line.rate);
        drawn.unit = qtText(line.unit);
        drawn.itemID = qtText(line.itemID);
        drawn.stockItemID = qtText(line.stockItemID().value_or(""));
        drawn.isSection = line.isSection();
        drawn.isSubtotal = line.category == RecordLine::Category::subtotal;
        drawn.amountText = total ? qtText(Format::price(total, currency, 2)) : QStringLiteral("—");
        // With three lines, place 0 can't move up and place 2 can't move down, as 2 + 1 is not
        // below 3. A single line can do neither.
        drawn.canMoveUp = place > 0;
        drawn.canMoveDown = place + 1 < lineCount;
        // A section can always go; an item or amount line only while another line stays.
        drawn.canRemove = line.isSection() || lineCount >= 2;
        next.push_back(std::move(drawn));
    }
    applyRows(std::move(next));

    const QString nextCurrency = qtText(currency);
    const bool nextItems = RecordKind::linesHaveItems(kind);
    const bool nextStock = RecordKind::showsLineStock(kind);
    // False once the limit is reached, so the last line that may be added is the one that brings
    // the count up to it.
    const bool nextAdd = lineCount < static_cast<std::size_t>(RecordInput::lineLimit);
    const bool nextCharges = form.charges.has_value();
    const QString nextBlocked =
        original && original->charges ? qtText(original->charges->blocked.value_or("")) : QString();
    // A null QString equals an empty one in Qt, so a record without charges and one without a
    // reason count as the same here.
    if (nextCurrency == currency_ && nextItems == linesHaveItems_ && nextStock == showsLineStock_ &&
        nextAdd == canAdd_ && nextCharges == hasCharges_ && nextBlocked == chargesBlocked_)
        return;
    currency_ = nextCurrency;
    linesHaveItems_ = nextItems;
    showsLineStock_ = nextStock;
    canAdd_ = nextAdd;
    hasCharges_ = nextCharges;
    chargesBlocked_ = nextBlocked;
    Q_EMIT summaryChanged();
}

void RecordLineList::applyRows(std::vector<Row> next)
{
    // Read before the merge, which changes rows_. The count has its own signal, because properties
    // bound to it don't follow the model's row signals.
    const int countBefore = count();
    // Rows are matched by line ID, not by place, so a moved line is still compared with its own
    // former self.
    applyKeyedRows(rows_, std::move(next), &Row::lineID, rowAnnouncements(*this),
                   [this](int index, const Row& before, const Row& after) { announceChanges(index, before, after); });
    if (countBefore != count()) Q_EMIT countChanged();
}

// The line ID isn't compared, as it is what paired the two rows. Qt reads an empty role list as
// all roles changed, so a new field of Row needs its own note() to be announced precisely.
void RecordLineList::announceChanges(int index, const Row& before, const Row& after)
{
    // Only the roles that changed: a field bound to an unchanged text keeps what is being typed.
    QList<int> roles;
    const auto note = [&roles](bool changed, Role role) {
        if (changed) roles.append(role);
    };
    note(before.sku != after.sku, skuRole);
    note(before.name != after.name, nameRole);
    note(before.description != after.description, descriptionRole);
    note(before.quantity != after.quantity, quantityRole);
    note(before.rate != after.rate, rateRole);
    note(before.unit != after.unit, unitRole);
    note(before.itemID != after.itemID, itemIDRole);
    note(before.stockItemID != after.stockItemID, stockItemIDRole);
    note(before.isSection != after.isSection, isSectionRole);
    note(before.isSubtotal != after.isSubtotal, isSubtotalRole);
    note(before.amountText != after.amountText, amountTextRole);
    note(before.canMoveUp != after.canMoveUp, canMoveUpRole);
    note(before.canMoveDown != after.canMoveDown, canMoveDownRole);
    note(before.canRemove != after.canRemove, canRemoveRole);
    const QModelIndex changed = this->index(index);
    Q_EMIT dataChanged(changed, changed, roles);
}

void RecordLineList::setText(const QString& lineID, const QString& field, const QString& text)
{
    RecordEditForm next = edit_.form();
    // The line is found by ID because its row may have shifted since the field was drawn. Text for
    // a line that is gone is dropped.
    const auto found = std::ranges::find(next.lines, lineID.toStdString(), &RecordEditLine::id);
    if (found == next.lines.end()) return;
    std::string* target = lineField(*found, field);
    if (!target) return;
    *target = text.toStdString();
    edit_.setForm(std::move(next));
}

void RecordLineList::moveLine(const QString& lineID, int offset) { edit_.moveLine(lineID.toStdString(), offset); }

void RecordLineList::removeLine(const QString& lineID) { edit_.removeLine(lineID.toStdString()); }

void RecordLineList::addSection(bool subtotal)
{
    // Tested here as well as shown to the views, so a click that comes after the limit was reached
    // adds nothing. The value is that of the last refresh().
    if (!canAdd_) return;
    edit_.addSection(subtotal ? RecordLine::Category::subtotal : RecordLine::Category::header);
}

void RecordLineList::addAmountLine()
{
    if (canAdd_) edit_.addAmountLine();
}

void RecordLineList::addItem(const QVariant& item)
{
    // A value that holds no line item is ignored, as is a valid item when the list is full.
    if (const auto chosen = LineItemsModel::lineItemOf(item); chosen && canAdd_) edit_.addLine(*chosen);
}

void RecordLineList::pick(const QVariant& item, const QString& lineID)
{
    // Takes the ID of the line the item is meant for, and so doesn't ask canAdd_ as addItem()
    // does.
    if (const auto chosen = LineItemsModel::lineItemOf(item)) edit_.pick(*chosen, lineID.toStdString());
}

// Prices use the editor's rate precision, not the two decimals of the line amounts. The "item"
// entry carries the whole item, so the view can hand it back to addItem() or pick() without
// another lookup.
QVariantList RecordLineList::search(const QString& text) const
{
    const std::string currency = currency_.toStdString();
    const int precision = edit_.ratePrecision();
    QVariantList found;
    for (const InventoryItem& item : edit_.search(text.toStdString()))
        found.append(
            QVariantMap{{QStringLiteral("id"), qtText(item.id)},
                        {QStringLiteral("sku"), qtText(item.sku)},
                        {QStringLiteral("name"), qtText(item.name)},
                        {QStringLiteral("price"), item.rate ? qtText(Format::price(item.rate, currency, precision))
                                                            : QStringLiteral("No price")},
                        {QStringLiteral("item"), LineItemsModel::lineItemValue(item)}});
    return found;
}

// Doesn't search by itself: it is meant to be asked when search() found nothing. Blank text gets
// no note, and an empty catalog is told apart from one without a match.
QString RecordLineList::emptySearchNote(const QString& text) const
{
    if (text.trimmed().isEmpty()) return {};
    return edit_.catalog().empty() ? QStringLiteral("Sync the catalog in Items to choose items.")
                                   : QStringLiteral("No catalog items match.");
}

}  // namespace tarnel

#include "moc_RecordLineList.cpp"
