/*
 * Turns the model's state into what the screen shows: rows for sales and review items, titles,
 * hints, and the wording of the action form and the claim button. publish signals a change at once
 * and queues a single showRows, which rebuilds the four row lists from the sales, the review page,
 * the held writes and the notices. What a claim may do rests on claimFor_: a quote is judged
 * through sellers_ by way of claimSale, which supplies both the refusal and the amount owed.
 */
#include "app/models/square/SquareSalesModel.h"

#include "app/models/sellers/QuoteSellers.h"

#include "app/models/documents/DocumentModel.h"
#include "app/models/square/SquareReviewRows.h"
#include "app/models/square/SquareSaleLines.h"
#include "app/models/square/SquareSaleRows.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/documents/DocumentRecord.h"
#include "core/square/SquareSales.h"
#include "core/square/SquareText.h"

namespace tarnel {

void SquareSalesModel::publish()
{
    // A claim sent or settled for a quote changes who sells it.
    std::string mark;
    // held_ is ordered, so the same claims give the same mark, built from each hold's key and its
    // target's id. sellers_ is told only when the mark differs, and before changed goes out, so
    // listeners to changed find it already told.
    for (const auto& [key, hold] : held_)
        if (hold.path.request && hold.path.request->target) mark += key + "|" + hold.path.request->target->id + ";";
    if (mark != claimsMark_) {
        claimsMark_ = std::move(mark);
        sellers_.claimsMoved();
    }
    Q_EMIT changed();
    // The rows follow once per turn of the event loop, however many changes the turn made.
    if (rowsPending_) return;
    rowsPending_ = true;
    // With this as the context object, Qt drops the queued call if the model is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Lowered before the rows are built, so that a publish during showRows queues another
            // turn and is not lost.
            rowsPending_ = false;
            showRows();
        },
        Qt::QueuedConnection);
}

void SquareSalesModel::showRows()
{
    const auto lines = busy();
    const auto saleRow = [&](const SquareSale& sale) {
        SquareSaleRow row;
        row.key = qtText(sale.paymentID);
        row.amount = qtText(SquareSaleLines::amount(sale));
        row.detail = qtText(SquareSaleLines::detail(sale));
        row.status = qtText(SquareSaleLines::status(sale));
        row.statusKind = qtText(SquareSaleLines::statusKind(sale));
        if (const auto found = lines.find(sale.paymentID); found != lines.end()) row.busy = qtText(found->second);
        if (const auto found = notices_.find(sale.paymentID); found != notices_.end()) row.notice = qtText(found->second);
        row.clearable = clearable(sale.paymentID);
        row.resendable = resendable(sale.paymentID);
        // A refused claim offers nothing to claim, so no amount to weigh either.
        if (claimFor_ && !claimRefusal()) {
            // With 4200 owed and a sale of 5000 in the same currency, the beyond line names 800
            // over. With no figure owed, or with differing currencies, the amounts cannot be
            // weighed and the line stays blank.
            const std::optional<std::int64_t> owed = owedMinor();
            row.settles = SquareSales::settlesExactly(sale, owed, claimFor_->currency);
            // Whether or not the amounts match the clerk may go on, knowing.
            if (owed && sale.currency == claimFor_->currency && *owed < sale.amount)
                row.beyond = qtText(SquareText::money(sale.amount, sale.currency) + " is more than the " +
                                    SquareText::money(*owed, claimFor_->currency) + " " + claimFor_->number +
                                    " owes; claimed, it pays " + SquareText::money(sale.amount - *owed, sale.currency) +
                                    " over.");
        }
        return row;
    };
    const auto reviewRow = [&](const SquareReviewItem& item, bool claiming) {
        SquareReviewRow row;
        row.key = qtText(item.id);
        row.subject = qtText(SquareText::subject(item));
        row.created = qtText(squareDate(item.createdAt));
        row.message = qtText(item.message);
        row.selfClearing = item.selfClearing && !item.resolvedAt;
        row.resolution = qtText(item.resolution.value_or(""));
        if (const auto found = notices_.find(item.id); found != notices_.end()) row.notice = qtText(found->second);
        const auto busyLine = lines.find(item.id);
        if (busyLine != lines.end()) row.busy = qtText(busyLine->second);
        row.resendable = resendable(item.id);
        // The order matters: a clearable hold also has a busy line, and testing busy first would
        // hide the resend choice.
        row.area = clearable(item.id) ? "resend" : busyLine != lines.end() ? "busy" : "open";
        // For a claim the item's own actions are set aside and claim alone is tried; allowed still
        // has its say below.
        const std::vector<SquareReviewAction> candidates =
            claiming ? std::vector<SquareReviewAction>{SquareReviewAction::claim} : item.actions;
        for (const SquareReviewAction action : candidates) {
            if (!allowed(item, action) || (action == SquareReviewAction::claim && !claimFor_)) continue;
            row.actions.append(qtText(rawValue(action)));
            row.actionTitles.append(qtText(SquareText::action(action, &item)));
        }
        // An open item with no button gets its reason. If it has actions but none is allowed here,
        // a maintainer is named when one of them is a recovery, and the override group when none
        // is. If it has no actions and its kind is unknown, the hint says that; a known kind
        // without actions gets no hint.
        if (row.actions.isEmpty() && !item.resolvedAt) {
            if (!item.actions.empty())
                row.hint = std::any_of(item.actions.begin(), item.actions.end(), isRecovery)
                               ? "A Planwright maintainer can finish, undo or settle this claim."
                               : "Someone in the override group can resolve this.";
            else if (!item.kind.isKnown())
                row.hint = qtText(SquareText::unknownKind);
        }
        return row;
    };
    std::vector<SquareSaleRow> salesShown;
    salesShown.reserve(sales_.size());
    for (const SquareSale& sale : sales_) salesShown.push_back(saleRow(sale));
    saleRows_->show(std::move(salesShown));
    std::vector<SquareSaleRow> offered;
    if (claimFor_)
        for (const SquareSale& sale : claimable()) offered.push_back(saleRow(sale));
    // Without a claim document this passes an empty list, which clears the rows of the last claim.
    claimRows_->show(std::move(offered));
    std::vector<SquareReviewRow> items;
    if (review_)
        for (const SquareReviewItem& item : review_->items) items.push_back(reviewRow(item, false));
    reviewRows_->show(std::move(items));
    std::vector<SquareReviewRow> claimItems;
    for (const SquareReviewItem& item : claimableItems()) claimItems.push_back(reviewRow(item, true));
    claimItemRows_->show(std::move(claimItems));
}

QString SquareSalesModel::salesTitle() const
{
    return "Unclaimed sales (" + QString::number(sales_.size()) + ")";
}

QString SquareSalesModel::reviewTitle() const
{
    return "Review (" + QString::number(review_ ? review_->items.size() : 0) + ")";
}

QString SquareSalesModel::reviewEmptyLine() const
{
    // Says the list is empty only once it has been read: before the first page, and while loading,
    // the line stays blank.
    if (!review_ || !review_->items.empty() || loading_) return {};
    return showResolved_ ? "No resolved items." : "Nothing waiting for review.";
}

QString SquareSalesModel::claimLine() const
{
    // Only a quote can gain the part about money paid over its total, as quoteOwed is blank for an
    // invoice.
    if (!claimFor_) return {};
    std::string line = "For " + std::string(rawValue(claimFor_->kind)) + " " + claimFor_->number + " · " +
                       claimFor_->customerName;
    // Until what the figure rests on is read the refusal says so, and no amount is shown.
    if (const auto owed = owedMinor()) line += " · owes " + SquareText::money(*owed, claimFor_->currency);
    // What the quote's payments came to beyond its total is the customer's, kept as unused.
    if (const QuoteSale::Owed now = quoteOwed(); now.amount && Decimal() < now.over)
        line += ", with " + Format::price(now.over, now.currency, 2) + " paid over its total kept as unused";
    return qtText(line + ". The Planwright records the payment in Zoho Books with your connection.");
}

SquareHealthCard SquareSalesModel::healthCard() const { return health_ ? SquareHealthCard::of(*health_) : SquareHealthCard{}; }

QString SquareSalesModel::bannerText() const
{
    // The same test as banner, without its sync, so this tells of the health last read.
    if (!health_ || !health_->live || health_->level != SquareHealthLevel::red) return {};
    return qtText(std::string(SquareText::health(health_->level)) + ". " +
                (health_->reasons.empty() ? std::string() : health_->reasons.front()));
}

// MARK: the action form

namespace {

// The pointer leads into the page and lasts only until review_ is replaced. Null means the page is
// unread or lacks the id, so callers must cope with null.
const SquareReviewItem* itemIn(const std::optional<SquareReviewPage>& page, const QString& id)
{
    if (!page) return nullptr;
    const std::string key = id.toStdString();
    for (const SquareReviewItem& item : page->items)
        if (item.id == key) return &item;
    return nullptr;
}

}  // namespace

QString SquareSalesModel::actionTitle(const QString& id, const QString& action) const
{
    const auto chosen = squareReviewActionFromRaw(action.toStdString());
    return chosen ? qtText(SquareText::action(*chosen, itemIn(review_, id))) : QString();
}

QString SquareSalesModel::actionDetail(const QString& id, const QString& action) const
{
    const auto chosen = squareReviewActionFromRaw(action.toStdString());
    return chosen ? qtText(SquareText::actionDetail(*chosen, itemIn(review_, id))) : QString();
}

QString SquareSalesModel::recordPlaceholder(const QString& id, const QString& action) const
{
    const SquareReviewItem* item = itemIn(review_, id);
    if (action == "already_in_books")
        return item && item->code == "possible_duplicate" ? "Zoho Books record (optional: the matched payment is used)"
                                                          : "Zoho Books record, e.g. CN-00042";
    if (action == "settle_claim") return "Zoho Books records it was settled with, e.g. PMT-1204";
    return {};
}

bool SquareSalesModel::asksNoSalesOrder(const QString& id, const QString& action) const
{
    const SquareReviewItem* item = itemIn(review_, id);
    // operationFailed adds the id when a refusal carries the unconfirmed sales order code. Even
    // then this is true only for resolving a checkout item that is still on the review page.
    return item && action == "resolve" && item->kind.value == SquareReviewItem::Kind::Case::checkout &&
           salesOrderUnconfirmed_.contains(item->id);
}

bool SquareSalesModel::canConfirm(const QString& id, const QString& action, const QString& reason,
                                  const QString& booksRecord) const
{
    if (!SquareSales::isReason(reason.toStdString())) return false;
    // A row with a held write takes no second one until the first is settled. The demo is exempt,
    // as busy shows no holds there either.
    if (held_.contains(id.toStdString()) && !isDemo()) return false;
    // Counted after trimming and in characters as a reader sees them: a record of A with blanks
    // around it counts 1 and is refused, A1 counts 2 and passes. For other actions the record is
    // not checked.
    if (action == "settle_claim" && text::graphemeCount(text::trimmed(booksRecord.toStdString())) < 2) return false;
    return true;
}

// MARK: the claim button

QString SquareSalesModel::claimRefused() const
{
    return qtText(claimRefusal().value_or(""));
}

std::optional<std::string> SquareSalesModel::invoiceHold() const
{
    if (!claimFor_ || claimFor_->kind != SquareClaimKind::invoice || !isDemo()) return std::nullopt;
    if (!sellers_.claimsRead()) return "Checking what this computer keeps of " + claimFor_->number + "'s sales…";
    return sellers_.claimsHold(claimFor_->id, claimFor_->number);
}

std::optional<QuoteSale> SquareSalesModel::claimSale() const
{
    if (!claimFor_ || claimFor_->kind != SquareClaimKind::quote) return std::nullopt;
    return sellers_.sale(claimFor_->id, claimFor_->number, claimFor_->stage, claimFor_->total, claimFor_->currency);
}

std::optional<std::string> SquareSalesModel::claimRefusal() const
{
    // For a quote the sale has the whole say, even when it refuses nothing; invoiceHold is reached
    // only without a sale.
    if (const std::optional<QuoteSale> sale = claimSale()) return sale->refusal(QuoteSale::Seller::claim);
    return invoiceHold();
}

bool SquareSalesModel::claimAsksOnPress() const
{
    const std::optional<QuoteSale> sale = claimSale();
    return sale && sale->asksOnPress(QuoteSale::Seller::claim);
}

std::optional<std::string> SquareSalesModel::pressedRefusal()
{
    // Has sellers_ judge the quote at the press itself, where claimRefusal reads the refusal off
    // the sale that claimSale returns.
    if (!claimFor_ || claimFor_->kind != SquareClaimKind::quote) return invoiceHold();
    return sellers_.refusal(claimFor_->id, claimFor_->number, claimFor_->stage, claimFor_->total,
                            QuoteSale::Seller::claim);
}

int SquareSalesModel::claimsSent(const std::string& quoteID) const
{
    int sent = 0;
    // A claim sent and not answered is kept on disk until its outcome is known.
    for (const auto& [key, hold] : held_) {
        const std::optional<SquareSentRequest>& request = hold.path.request;
        // Both id and kind must match, so an invoice bearing the same id as the quote is not
        // counted. Holds of the review tab are left out too.
        if (hold.list != Tab::sales || !request || !request->target || request->target->id != quoteID ||
            request->target->kind != rawValue(SquareClaimKind::quote))
            continue;
        ++sent;
    }
    return sent;
}

QuoteSale::Owed SquareSalesModel::quoteOwed() const
{
    const std::optional<QuoteSale> sale = claimSale();
    // A figure still unread comes back blank rather than as zero, so nobody is told that nothing
    // is owed.
    if (!sale || sale->owedUnread()) return {};
    return sale->owed();
}

std::optional<std::int64_t> SquareSalesModel::owedMinor() const
{
    // Without a balance on the document there is no figure at all, not even for a quote whose sale
    // has one.
    if (!claimFor_ || !claimFor_->balanceMinor) return std::nullopt;
    // An invoice's balance is lowered by what was paid toward it already.
    if (claimFor_->kind != SquareClaimKind::quote) {
        if (invoiceHold()) return std::nullopt;
        return claimFor_->balanceMinor;
    }
    const std::optional<Decimal> owed = quoteOwed().amount;
    if (!owed) return std::nullopt;
    // From major to minor units: 42.50 in a currency of two digits becomes 4250. A remainder below
    // one minor unit is cut off, not rounded, so 42.509 gives 4250 too.
    return (*owed * Decimal::scaled(1, Format::currencyDigits(claimFor_->currency))).truncatedInt64();
}

bool SquareSalesModel::claimOffered(DocumentModel* documents) const
{
    return documents && documents->selected() &&
           (documents->selected()->kind == DocumentKind::invoices || documents->selected()->kind == DocumentKind::quotes);
}

bool SquareSalesModel::claimEnabled(DocumentModel* documents) const
{
    // claimOffered comes first because it proves that documents and its selection exist before
    // they are dereferenced.
    return claimOffered(documents) && SquareClaimDocument::from(*documents->selected(), isDemo()) && !message();
}

QString SquareSalesModel::claimHelp(DocumentModel* documents) const
{
    // The model's own message goes ahead of any other help, even when no claim is offered. The
    // hint to refresh appears when the selected document cannot yet be turned into a claim.
    if (const auto why = message()) return qtText(*why);
    if (!claimOffered(documents)) return {};
    const std::string kind = documents->selected()->kind == DocumentKind::invoices ? "invoice" : "quote";
    if (SquareClaimDocument::from(*documents->selected(), isDemo()))
        return qtText("Attach a sale rung up in Square Register to this " + kind);
    return qtText("Refresh this " + kind + " to load its customer first.");
}

void SquareSalesModel::openClaimFor(DocumentModel* documents)
{
    if (!claimOffered(documents)) return;
    if (const auto document = SquareClaimDocument::from(*documents->selected(), isDemo())) openClaim(*document);
}

}  // namespace tarnel
