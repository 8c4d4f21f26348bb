// The open form as the editor's controls read and write it, one field path at a time.

#include "app/models/cashreports/CashReportChoice.h"
#include "app/models/cashreports/CashReportModel.h"
#include "core/cashreports/CashReportText.h"
#include "core/common/Format.h"
#include "core/common/Text.h"


namespace tarnel {

namespace {

std::string pathOf(const QString& path)
{
    return path.toStdString();
}

// The length is passed along because a string_view need not end in a null character.
QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Keeps the order of the given list. Each row pairs the wire word, which choice and choose
// exchange with the editor, with the title to display.
template <class Values>
QList<CashReportChoice> choices(const Values& values)
{
    QList<CashReportChoice> out;
    for (const auto value : values)
        out.append(CashReportChoice{qtext(CashReport::rawValue(value)), qtext(CashReport::title(value))});
    return out;
}

// "onBehalf.2" → 2 for a party that exists.
const CashReport::OnBehalf* partyAt(const CashReportForm& form, std::string_view path)
{
    constexpr std::string_view prefix = "onBehalf.";
    if (!path.starts_with(prefix)) return nullptr;
    path.remove_prefix(prefix.size());
    std::size_t index = 0;
    // For "onBehalf.12" the index grows from 1 to 1 * 10 + 2 = 12. A longer path such as
    // "onBehalf.0.alienId" stops at the dot and gives null, so only the party itself matches.
    for (const char each : path) {
        if (each < '0' || each > '9') return nullptr;
        index = index * 10 + std::size_t(each - '0');
    }
    // A bare "onBehalf." leaves no digits and index 0, so without the empty check it would name
    // the first party. The pointer refers into the form's list and holds only until that list
    // changes.
    return !path.empty() && index < form.details.onBehalf.size() ? &form.details.onBehalf[index] : nullptr;
}

}  // namespace

// No form and a name made only of spaces both end in "this customer".
QString CashReportModel::formSubtitle() const
{
    const std::string name = form_ ? text::trimmed(form_->customerName) : std::string();
    return QString::fromStdString("Cash over $10,000 \u00B7 " + (name.empty() ? std::string("this customer") : name));
}

// Offered only while nothing is loading or saving, and then either because no report was read or
// because a message is showing. A report without a message hides it.
bool CashReportModel::formShowsReadAgain() const
{
    return form_ && !form_->loading && !form_->saving && (!form_->report || form_->message);
}

QString CashReportModel::formMessage() const
{
    return form_ ? QString::fromStdString(form_->message.value_or("")) : QString();
}

QString CashReportModel::formSaved() const
{
    return form_ ? QString::fromStdString(form_->saved.value_or("")) : QString();
}

QString CashReportModel::formTotal() const
{
    if (!form_ || !form_->report) return {};
    return QString::fromStdString("Total cash " + Format::price(form_->report->totalCash, "USD", 2));
}

// Empty without a form, before its report is there, and for a report that has no due date.
QString CashReportModel::formDue() const
{
    if (!form_ || !form_->report || !form_->report->dueOn) return {};
    return QString::fromStdString("Due " + CashReport::dueText(*form_->report->dueOn));
}

int CashReportModel::personCount() const
{
    return form_ ? int(form_->details.persons.size()) : 0;
}

int CashReportModel::partyCount() const
{
    return form_ ? int(form_->details.onBehalf.size()) : 0;
}

QList<CashReportPaymentRow> CashReportModel::formPayments() const
{
    QList<CashReportPaymentRow> out;
    if (!form_) return out;
    for (const CashReport::Counted& payment : form_->payments) {
        // A payment without a reference shows its source in that place, so the column is blank
        // only when both are empty.
        out.append(CashReportPaymentRow{
            QString::fromStdString(payment.id), QString::fromStdString(payment.date),
            QString::fromStdString(payment.reference.empty() ? payment.source : payment.reference),
            QString::fromStdString(Format::price(payment.amount, "USD", 2)), payment.counted});
    }
    return out;
}

// The lookup gives null for a path that names no field, which reads the same here as a field with
// empty text.
QString CashReportModel::text(const QString& path) const
{
    if (!form_) return {};
    const std::string* found = form_->text(pathOf(path));
    return found ? QString::fromStdString(*found) : QString();
}

void CashReportModel::setText(const QString& path, const QString& value)
{
    const std::string at = pathOf(path);
    // Checked before edit is called, so a path that names no field does not count as an edit.
    if (!form_ || !form_->text(at)) return;
    // The field is looked up again in the form that edit hands over, not kept as a pointer from
    // the check above. The path is captured by reference, so the change has to run before this
    // method returns.
    edit(CashReportForm::editPath(at), [&at, typed = value.toStdString()](Form& form) {
        if (std::string* field = form.text(at)) *field = typed;
    });
}

bool CashReportModel::marked(const QString& path) const
{
    return form_ && CashReport::marks(form_->marked(), pathOf(path));
}

// Needs an entry under exactly this path, whereas marked leaves the matching of paths to
// CashReport::marks.
QString CashReportModel::problem(const QString& path) const
{
    if (!form_) return {};
    const auto found = form_->problems.find(pathOf(path));
    return found == form_->problems.end() ? QString() : QString::fromStdString(found->second);
}

// Without a form or a matching field the count is 0, so a limit of 720 still shows "0/720".
QString CashReportModel::counter(const QString& path, int limit) const
{
    const std::string* found = form_ ? form_->text(pathOf(path)) : nullptr;
    const std::size_t count = found ? CashReport::Limit::length(*found) : 0;
    return QString::fromStdString(std::to_string(count) + "/" + std::to_string(limit));
}

bool CashReportModel::overLimit(const QString& path, int limit) const
{
    const std::string* found = form_ ? form_->text(pathOf(path)) : nullptr;
    // Text exactly at the limit is not over: with 720, a length of 720 gives false and 721 gives
    // true. The sign is tested before the cast, which would turn -1 into the largest size.
    return found && limit >= 0 && CashReport::Limit::length(*found) > std::size_t(limit);
}

// Tries the path as each kind of choice in turn; a lookup that does not fit gives null and passes
// it on. A path that fits none reads as an empty word.
QString CashReportModel::choice(const QString& path) const
{
    if (!form_) return {};
    const std::string at = pathOf(path);
    const Form& form = *form_;
    if (at == "transaction.type") return qtext(CashReport::rawValue(form.details.transaction.type));
    if (const CashReport::Tin* tin = form.tin(at)) return qtext(CashReport::rawValue(tin->kind));
    if (const CashReport::IDDocument* document = form.document(at)) return qtext(CashReport::rawValue(document->type));
    if (const CashReport::OnBehalf* party = partyAt(form, at)) return qtext(CashReport::rawValue(party->kind));
    return {};
}

// A word that fromRawValue does not know is ignored without an edit. A party's kind can be read
// through choice but has no branch here; it is given when the party is added.
void CashReportModel::choose(const QString& path, const QString& value)
{
    if (!form_) return;
    const std::string at = pathOf(path);
    const std::string wire = value.toStdString();
    if (at == "transaction.type") {
        if (const auto type = CashReport::fromRawValue<CashReport::TransactionType>(wire))
            edit(at, [type](Form& form) { form.details.transaction.type = *type; });
    } else if (form_->tin(at)) {
        if (const auto kind = CashReport::fromRawValue<CashReport::TinKind>(wire))
            edit(at, [&at, kind](Form& form) {
                // Looked up anew in the form being edited, and skipped if the entry is not there.
                if (CashReport::Tin* tin = form.tin(at)) tin->kind = *kind;
            });
    } else if (form_->document(at)) {
        if (const auto type = CashReport::fromRawValue<CashReport::IDType>(wire))
            edit(at, [&at, type](Form& form) {
                if (CashReport::IDDocument* document = form.document(at)) document->type = *type;
            });
    }
}

QString CashReportModel::tinTitle(const QString& path) const
{
    const CashReport::Tin* tin = form_ ? form_->tin(pathOf(path)) : nullptr;
    // Falls back to the SSN title when the path has no TIN, so the label still has text;
    // tinHasNumber uses the same fallback, which keeps the two in step.
    return qtext(CashReport::title(tin ? tin->kind : CashReport::TinKind::ssn));
}

bool CashReportModel::tinHasNumber(const QString& path) const
{
    const CashReport::Tin* tin = form_ ? form_->tin(pathOf(path)) : nullptr;
    return CashReport::hasNumber(tin ? tin->kind : CashReport::TinKind::ssn);
}

QList<CashReportChoice> CashReportModel::tinKinds(bool organization) const
{
    return organization ? choices(CashReport::organizationTinKinds) : choices(CashReport::individualTinKinds);
}

QList<CashReportChoice> CashReportModel::idTypes() const
{
    return choices(CashReport::allIDTypes);
}

QList<CashReportChoice> CashReportModel::transactionTypes() const
{
    // Each row leads with the form's box letter: "a  Personal property purchased".
    QList<CashReportChoice> out;
    // The wire word doubles as the box letter. Only the title gets it in front; the value stays
    // bare, so it still matches what choice returns and choose accepts.
    for (const auto type : CashReport::allTransactionTypes)
        out.append(CashReportChoice{
            qtext(CashReport::rawValue(type)), qtext(CashReport::rawValue(type)) + "  " + qtext(CashReport::title(type))});
    return out;
}

void CashReportModel::setForeign(bool on)
{
    // The change sets only the flag and leaves the transaction's other details as they are.
    edit("transaction.foreign", [on](Form& form) { form.hasForeign = on; });
}

void CashReportModel::removePersonAt(int index)
{
    // A negative index is dropped before the cast, since -1 would become the largest std::size_t.
    if (index >= 0) removePerson(std::size_t(index));
}

void CashReportModel::addParty(bool organization)
{
    addOnBehalf(organization ? CashReport::PartyKind::organization : CashReport::PartyKind::individual);
}

void CashReportModel::removePartyAt(int index)
{
    if (index >= 0) removeOnBehalf(std::size_t(index));
}

}  // namespace tarnel
