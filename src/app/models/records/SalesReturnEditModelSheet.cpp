// What the sales return edit sheet reads: the form's texts, the lines and receipts as rows, the
// confirmation; and the writes of its fields, each storing the whole form once.
#include "app/models/records/AmountConfirmationValue.h"
#include "app/models/records/SalesReturnEditModel.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"
#include "core/common/Text.h"

namespace tarnel {

namespace {

// Looks up with find, so reading a field adds no entry to the form. A missing entry and an empty
// text both show as an empty field.
QString typedText(const std::map<std::string, std::string>& texts, const std::string& key)
{
    const auto found = texts.find(key);
    return found == texts.end() ? QString() : qtText(found->second);
}

// The name when a SKU already labels the line, the rate, what is credited only and what came back.
std::string returnLineDetails(const SalesReturnLine& line, const std::string& currency)
{
    // A line with a SKU, the name "Mug", one unit not received and two received gives four parts:
    // the name, the price each, the credit-only quantity and the received quantity. Without a SKU
    // the name is left out here, and a zero notReceived drops its part too.
    std::vector<std::string> parts;
    if (!line.sku.empty() && !line.name.empty()) parts.push_back(line.name);
    parts.push_back(Format::price(line.rate, currency, 2) + " each");
    if (line.notReceived > Decimal()) parts.push_back(Format::quantity(line.notReceived) + " credit only");
    parts.push_back("received " + Format::quantity(line.received));
    return text::joined(parts, " · ");
}

}  // namespace

// Uses number_ and not the original's number, so the subtitle has text while the return is still
// loading.
QString SalesReturnEditModel::subtitle() const
{
    std::vector<std::string> parts;
    if (!number_.empty()) parts.push_back(number_);
    if (session_.original) {
        if (!session_.original->customerName.empty()) parts.push_back(session_.original->customerName);
        if (!session_.original->salesOrderNumber.empty()) parts.push_back("Sales order " + session_.original->salesOrderNumber);
    }
    return qtText(text::joined(parts, " · "));
}

// Empty while nothing is loaded, so a running read does not look like a locked return. The
// fallback sentence covers a view that is not editable but carries no reason.
QString SalesReturnEditModel::lockText() const
{
    if (!session_.original || session_.original->editable) return {};
    return qtText(session_.original->blocked.value_or("This sales return can't be edited now."));
}

// An untouched form reports nothing, even if the loaded values themselves would count as problems;
// canSave() is false in that case anyway, for lack of changes.
QString SalesReturnEditModel::firstProblem() const
{
    if (!hasChanges()) return {};
    const auto found = problems();
    return found.empty() ? QString() : qtText(found.front());
}

// Each row sets two sources side by side: "was" comes from the loaded line and stays put while
// typing, "quantity" is the raw text from the form, found by the line's id. Unfinished input such
// as "1." is therefore shown back as typed.
QVariantList SalesReturnEditModel::lineRows() const
{
    QVariantList rows;
    if (!session_.original) return rows;
    for (const SalesReturnLine& line : session_.original->lines) {
        const std::string label = line.label();
        rows.append(QVariantMap{{QStringLiteral("lineID"), qtText(line.lineID)},
                                {QStringLiteral("label"), qtText(label)},
                                {QStringLiteral("details"), qtText(returnLineDetails(line, session_.original->currency))},
                                {QStringLiteral("was"), qtText("was " + Format::quantity(line.quantity))},
                                {QStringLiteral("quantity"), typedText(form_.quantities, line.lineID)},
                                {QStringLiteral("unit"), qtText(line.unit)},
                                {QStringLiteral("spoken"), qtText("Quantity returned of " + label)}});
    }
    return rows;
}

// Each receipt gets one row for every line of the return, also for lines it does not hold, so a
// quantity can be entered there. With lines L1 and L2 and a receipt holding 4 of L1, L1 was 4 and
// L2 was zero.
QVariantList SalesReturnEditModel::receiptRows() const
{
    QVariantList rows;
    if (!session_.original) return rows;
    // Static because typed is a reference: a receipt without a form entry needs an empty one that
    // outlives the expression. Receipts whose entries show() cleared are listed this way, with
    // blank fields.
    static const SalesReturnEditForm::Receipt noEntry;
    for (const SalesReturnReceipt& receipt : session_.original->receipts) {
        const auto entry = form_.receipts.find(receipt.id);
        const SalesReturnEditForm::Receipt& typed = entry == form_.receipts.end() ? noEntry : entry->second;
        const std::string label = receipt.label();
        const auto totals = receipt.totals();
        QVariantList lines;
        for (const SalesReturnLine& line : session_.original->lines) {
            const auto held = totals.find(line.lineID);
            const std::string lineLabel = line.label();
            lines.append(QVariantMap{
                {QStringLiteral("lineID"), qtText(line.lineID)},
                {QStringLiteral("label"), qtText(lineLabel)},
                {QStringLiteral("was"),
                 qtText("was " + Format::quantity(held == totals.end() ? Decimal() : held->second))},
                {QStringLiteral("quantity"), typedText(typed.quantities, line.lineID)},
                {QStringLiteral("spoken"), qtText(label + " received of " + lineLabel)}});
        }
        rows.append(QVariantMap{{QStringLiteral("receiptID"), qtText(receipt.id)},
                                {QStringLiteral("label"), qtText(label)},
                                {QStringLiteral("date"), qtText(typed.date)},
                                {QStringLiteral("notes"), qtText(typed.notes)},
                                {QStringLiteral("lines"), lines}});
    }
    return rows;
}

QVariantMap SalesReturnEditModel::amountConfirmationValue() const
{
    if (!confirmsAmounts()) return {};
    // The qualified name is needed, as the member of the same name hides the free function.
    // confirmsAmounts() has already established that both optionals hold a value.
    return tarnel::amountConfirmationValue(*confirmation_->amounts, session_.original ? session_.original->currency : std::string());
}

QString SalesReturnEditModel::receiptWarning() const
{
    return confirmation_ ? qtText(confirmation_->receiptWarning()) : QString();
}

// Edits a copy and hands it to setForm(), which compares it with form_ and so can tell a real
// change from a repeated text. An unknown key returns before that and changes nothing.
void SalesReturnEditModel::setField(const QString& key, const QString& text)
{
    SalesReturnEditForm form = form_;
    if (key == QLatin1String("number"))
        form.number = text.toStdString();
    else if (key == QLatin1String("date"))
        form.date = text.toStdString();
    else if (key == QLatin1String("reason"))
        form.reason = text.toStdString();
    else
        return;
    setForm(std::move(form));
}

// Stores the text unparsed; whether it is a usable quantity is left to problems(), so a half-typed
// number does not get lost.
void SalesReturnEditModel::setReturned(const QString& lineID, const QString& text)
{
    SalesReturnEditForm form = form_;
    form.quantities[lineID.toStdString()] = text.toStdString();
    setForm(std::move(form));
}

void SalesReturnEditModel::setReceiptField(const QString& receiptID, const QString& key, const QString& text)
{
    // Checked first because the choice below treats every key other than "date" as "notes".
    if (key != QLatin1String("date") && key != QLatin1String("notes")) return;
    SalesReturnEditForm form = form_;
    SalesReturnEditForm::Receipt& entry = form.receipts[receiptID.toStdString()];
    (key == QLatin1String("date") ? entry.date : entry.notes) = text.toStdString();
    setForm(std::move(form));
}

// Both lookups insert what is missing, so the first quantity typed for a receipt creates its entry
// and the line's text in one step. The other texts of that receipt are left as they were.
void SalesReturnEditModel::setReceived(const QString& receiptID, const QString& lineID, const QString& text)
{
    SalesReturnEditForm form = form_;
    form.receipts[receiptID.toStdString()].quantities[lineID.toStdString()] = text.toStdString();
    setForm(std::move(form));
}

}  // namespace tarnel
