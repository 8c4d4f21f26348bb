// What the package sheet shows of the draft, worked out here so the sheet only binds.
#include "app/models/packages/QuotePackageModel.h"

#include "app/platform/QtText.h"
#include "core/common/Format.h"
#include "core/common/Text.h"

#include <algorithm>

namespace tarnel {

namespace {

const QString minus = QStringLiteral("\u2212");
const QString emDash = QStringLiteral("\u2014");

}  // namespace

// The currency comes from the draft, so without one the price is formatted with an empty currency
// string. The amount is always given two decimals.
QString QuotePackageModel::money(const Decimal& amount) const
{
    return qtText(Format::price(amount, package_ ? package_->currency() : std::string(), 2));
}

// Shows an amount as something taken off. A positive amount gets the minus sign in front of its
// formatted price, so 50 reads as minus 50.00 in the draft's currency. Zero and negative amounts
// both become a dash, so a negative amount never shows a doubled sign.
QString QuotePackageModel::reduction(const Decimal& amount) const
{
    return amount > Decimal(0) ? minus + money(amount) : emDash;
}

QString QuotePackageModel::subtitle() const
{
    if (!package_) return {};
    const std::string& customer = package_->customer();
    return qtText("One package for " + (customer.empty() ? std::string("this customer") : customer) +
                  ": a summary page, then each quote's PDF, and one Square payment link with a retainer invoice line "
                  "for each quote.");
}

int QuotePackageModel::quoteRowCount() const { return package_ ? static_cast<int>(package_->candidates.size()) : 0; }

// Stays on until a second quote is chosen, which is also the number canRefresh asks for.
bool QuotePackageModel::showsHint() const { return package_ && package_->chosen.size() <= 1; }

// The guard for the figures below: callers dereference both the context and the plan after it
// without testing them again. A plan without its context counts as no plan here, so the row counts
// are zero and the texts are empty.
bool QuotePackageModel::hasPlan() const { return package_ && package_->context && package_->plan; }

// Loading again while a plan is still held does not turn this on, because hasPlan is tested first;
// isBusy reports that case.
bool QuotePackageModel::showsReading() const { return package_ && !hasPlan() && package_->isLoading; }

// The rows come from the context, but depositRow also reads the plan for each one, so the count
// stays zero until both are there.
int QuotePackageModel::depositRowCount() const
{
    return hasPlan() ? static_cast<int>(package_->context->deposits.size()) : 0;
}

QString QuotePackageModel::creditsProblem() const
{
    return hasPlan() ? qtText(package_->context->creditsProblem.value_or("")) : QString();
}

QString QuotePackageModel::giftCardNumber() const { return package_ ? qtText(package_->giftCardNumber) : QString(); }

bool QuotePackageModel::giftCardEditable() const
{
    return package_ && !package_->isCreating && !package_->isFindingCard;
}

bool QuotePackageModel::canAddGiftCard() const
{
    if (!giftCardEditable() || !package_->context || !package_->context->configured) return false;
    const std::string& number = package_->giftCardNumber;
    // The two searches together ask whether anything but white space was typed. The first skips
    // spaces and tabs, the second also rejects line breaks: for two spaces and a newline the first
    // stops at the newline and the second finds nothing, so the card cannot be added.
    const auto first = number.find_first_not_of(" \t");
    return first != std::string::npos && number.find_first_not_of(" \t\n\r", first) != std::string::npos;
}

int QuotePackageModel::summaryRowCount() const { return hasPlan() ? static_cast<int>(package_->plan->quotes.size()) : 0; }

QStringList QuotePackageModel::planQuoteNames() const
{
    QStringList names;
    if (hasPlan())
        for (const QuotePackageQuote& quote : package_->plan->quotes) names.push_back(qtText(quote.displayNumber()));
    return names;
}

QString QuotePackageModel::totalText() const { return hasPlan() ? money(package_->plan->total()) : QString(); }
QString QuotePackageModel::earlierText() const { return hasPlan() ? reduction(package_->plan->earlier()) : QString(); }
QString QuotePackageModel::deductedText() const
{
    return hasPlan() ? reduction(package_->plan->depositsDeducted()) : QString();
}
QString QuotePackageModel::dueNowText() const { return hasPlan() ? money(package_->plan->dueNow()) : QString(); }

QString QuotePackageModel::linkNumber() const { return hasLink() ? qtText(package_->link->displayNumber()) : QString(); }

QString QuotePackageModel::linkAmount() const
{
    if (!hasLink()) return {};
    const PlanwrightPaymentLink& link = *package_->link;
    // A combined amount takes precedence over the link's own. The currency is the link's, not the
    // draft's as in money().
    return qtText(Format::price(link.combined ? link.combined->amount : link.amount, link.currency, 2));
}

QString QuotePackageModel::linkStatus() const { return hasLink() ? qtText(package_->link->statusLabel()) : QString(); }

QString QuotePackageModel::linkProblem() const
{
    return hasLink() ? qtText(package_->link->problem.value_or("")) : QString();
}

QString QuotePackageModel::linkURL() const { return hasLink() ? qtText(package_->link->url.value_or("")) : QString(); }

QStringList QuotePackageModel::problemTexts() const
{
    QStringList texts;
    if (package_)
        for (const std::string& problem : package_->problems()) texts.push_back(qtText(problem));
    return texts;
}

QString QuotePackageModel::messageText() const { return package_ ? qtText(package_->message.value_or("")) : QString(); }

// Looking up a gift card is not counted here; giftCardEditable and canCreate test for that
// themselves.
bool QuotePackageModel::isBusy() const
{
    return package_ && (package_->isLoading || package_->isCreating || package_->isSaving);
}

bool QuotePackageModel::showsSettings() const { return package_ && service_.setupMessage().has_value(); }

bool QuotePackageModel::canRefresh() const
{
    return package_ && package_->chosen.size() >= 2 && !package_->isLoading && !package_->isCreating;
}

// Needs a plan and an empty problem list, the same list problemTexts shows. The context is not
// tested, so canCreate checks it separately before reading it.
bool QuotePackageModel::ready() const { return package_ && package_->plan && package_->problems().empty(); }

bool QuotePackageModel::canSave() const { return ready() && !package_->isSaving; }

bool QuotePackageModel::canCreate() const
{
    if (!ready() || package_->isLoading || package_->isCreating || package_->isFindingCard) return false;
    // A link still in the creating state does not block: creation may be taken up again, and
    // createTitle then offers to finish it. A link in any other state rules out making another.
    if (package_->link && package_->link->state != PlanwrightPaymentLink::State::creating) return false;
    return package_->context && package_->context->configured;
}

QString QuotePackageModel::createTitle() const
{
    if (!hasLink()) return QStringLiteral("Create payment link");
    return package_->link->state == PlanwrightPaymentLink::State::creating ? QStringLiteral("Finish payment link")
                                                                           : QStringLiteral("Payment link made");
}

// An index outside the candidates, or no draft, gives a default row instead of reading past the
// end.
QuotePackageQuoteRow QuotePackageModel::quoteRow(int index, int) const
{
    QuotePackageQuoteRow row;
    if (!package_ || index < 0 || index >= quoteRowCount()) return row;
    const QuotePackageDraft& draft = *package_;
    const DocumentRecord& record = draft.candidates[static_cast<std::size_t>(index)];
    // One search answers two questions: whether the quote is ticked, and where it stands among the
    // chosen ones. The row index itself counts candidates, whose order may differ.
    const auto at = std::find(draft.chosen.begin(), draft.chosen.end(), record.id);
    row.id = qtText(record.id);
    row.number = qtText(record.displayNumber());
    std::vector<std::string> details;
    for (const std::string& piece : {record.date, record.statusLabel(), record.reference})
        if (!piece.empty()) details.push_back(piece);
    row.details = qtText(text::joined(details, " \u00B7 "));
    row.total = qtText(record.formattedAmount(record.total));
    row.ticked = at != draft.chosen.end();
    // The anchor quote's tick cannot be changed, nor can any tick while the link is being created.
    row.canTick = record.id != draft.anchor.id && !draft.isCreating;
    if (row.ticked) {
        const auto position = at - draft.chosen.begin();
        // Shown counting from one, while the move tests use the zero-based place. With three
        // chosen, the last has place 2: it shows 3, may move up, and may not move down because 2 +
        // 1 is not below 3.
        row.position = static_cast<int>(position) + 1;
        const bool still = !draft.isLoading && !draft.isCreating;
        row.canMoveUp = still && position > 0;
        row.canMoveDown = still && position + 1 < static_cast<long>(draft.chosen.size());
    }
    return row;
}

QuotePackageDepositRow QuotePackageModel::depositRow(int index, int) const
{
    QuotePackageDepositRow row;
    // depositRowCount is zero unless hasPlan holds, so passing this test also means the plan and
    // context read below exist.
    if (index < 0 || index >= depositRowCount()) return row;
    const QuotePackagePlan& plan = *package_->plan;
    const QuotePackageDeposit& deposit = package_->context->deposits[static_cast<std::size_t>(index)];
    row.key = qtText(deposit.retainerID);
    row.label = qtText(deposit.label());
    QStringList details;
    if (!deposit.date.empty()) details.push_back(qtText(deposit.date));
    row.taken = deposit.taken();
    // The order matters: a definite claim is named first, a possible one only when the deposit
    // counts as taken, and the available amount is shown only when neither applies.
    if (!deposit.claimedFor.empty())
        details.push_back(QStringLiteral("paid by the Square Register sale claimed for ") + qtText(deposit.claimedFor));
    else if (row.taken)
        details.push_back(QStringLiteral("may be the Square Register sale claimed for ") +
                          qtText(deposit.mayBeClaimedFor));
    else
        details.push_back(money(deposit.available) + QStringLiteral(" available"));
    row.details = details.join(QStringLiteral(" \u00B7 "));
    const auto deduction = std::find_if(plan.deductions.begin(), plan.deductions.end(),
                                        [&](const QuotePackageDeduction& each) { return each.retainerID == deposit.retainerID; });
    // Ticked means the plan holds a deduction for this retainer; the deposit itself carries no
    // such mark.
    row.ticked = deduction != plan.deductions.end();
    if (row.ticked) {
        row.deducted = minus + money(deduction->amount) + QStringLiteral(" from");
        const auto quote = std::find_if(plan.quotes.begin(), plan.quotes.end(), [&](const QuotePackageQuote& each) {
            return each.estimateID == deduction->estimateID;
        });
        // A zero-based place in the plan's quotes, the same order as planQuoteNames, or -1 when
        // the deduction names a quote the plan does not have.
        row.quoteIndex = quote == plan.quotes.end() ? -1 : static_cast<int>(quote - plan.quotes.begin());
    }
    return row;
}

QuotePackageSummaryRow QuotePackageModel::summaryRow(int index, int) const
{
    QuotePackageSummaryRow row;
    if (index < 0 || index >= summaryRowCount()) return row;
    const QuotePackagePlan& plan = *package_->plan;
    const QuotePackageQuote& quote = plan.quotes[static_cast<std::size_t>(index)];
    row.id = qtText(quote.estimateID);
    row.number = qtText(quote.displayNumber());
    row.total = money(quote.total);
    row.earlier = reduction(quote.asked);
    row.deducted = reduction(plan.deducted(quote.estimateID));
    // The charge is handed back as typed rather than as a formatted price. A quote with no entry
    // gives an empty text.
    const auto typed = package_->chargeTexts.find(quote.estimateID);
    row.chargeText = typed == package_->chargeTexts.end() ? QString() : qtText(typed->second);
    return row;
}

}  // namespace tarnel
