// What the quote picture, the copy commands and the links out of the quote read of the quote.
#include "app/models/quote/QuoteModel.h"

#include "core/catalog/DocumentURL.h"
#include "core/common/Text.h"
#include "core/pictures/QuotePictureLayout.h"
#include "core/pictures/QuoteSheetTotals.h"
#include "core/planwright/PlanwrightSignInText.h"

#include <QPointer>

#include <nlohmann/json.hpp>

namespace tarnel {

// Picks the name by rank: the one typed on the sheet, then the draft's customer, then the new
// customer's form. Each form part is trimmed and blank ones are dropped, so " Kim " with an empty
// last name gives "Kim" with no trailing space. An empty result makes pictureBlocker refuse the
// picture.
std::string QuoteModel::pictureCustomerName() const
{
    std::string prospect = text::trimmed(sheet_.prospectName);
    if (!prospect.empty()) return prospect;
    if (draft_.customer()) return draft_.customer()->name;
    if (!isNewCustomer_) return "";
    std::vector<std::string> names;
    for (const std::string& name : {newCustomerForm_.firstName, newCustomerForm_.lastName}) {
        std::string part = text::trimmed(name);
        if (!part.empty()) names.push_back(std::move(part));
    }
    return text::joined(names, " ");
}

std::string QuoteModel::pictureCustomerPhone() const
{
    std::string phone = text::trimmed(sheet_.phone);
    if (!phone.empty()) return phone;
    // For a new customer the form decides even when its phone is blank, so a phone left from a
    // source quote cannot appear under another name.
    if (isNewCustomer_) return text::trimmed(newCustomerForm_.phone);
    return text::trimmed(sourceCustomerPhone_);
}

QuoteSheet QuoteModel::pictureSheet() const
{
    // The name and phone are filled in on a copy. Writing them to sheet_ would turn values taken
    // from elsewhere into typed ones, which then outrank the customer or form.
    QuoteSheet sheet = sheet_;
    sheet.prospectName = pictureCustomerName();
    sheet.phone = pictureCustomerPhone();
    return sheet;
}

// Returns the first reason that stops a picture, or nothing when one can be made. Only one reason
// is shown at a time, so the order of the checks decides what the user is told to do first.
std::optional<std::string> QuoteModel::pictureBlocker() const
{
    // Work under way comes first: the quote may still change under the picture.
    if (isPricing_) return "Wait for Books price-list rates to finish loading.";
    if (isLoadingQuote_) return "Wait for the selected quote to finish loading.";
    if (isResolvingCustomer_) return "Wait for the selected customer to finish matching in Zoho Books.";
    if (shipping_->isEstimating()) return "Wait for shipping by the mile to be worked out.";
    if (references_->isSyncing()) return "Wait for Zoho Books choices to finish syncing.";
    if (isCreating_) return "Wait for Zoho to finish creating the quote.";
    // A custom tax on the sheet lifts this stop, because the picture can then be taxed without a
    // Books choice.
    if (needsCustomerTaxSelection() && !sheet_.customTax)
        return "Choose this quote's tax treatment, or a Picture only rate, before making a picture.";
    if (draft_.lines.empty()) return "Add at least one item to make a quote picture.";
    if (draft_.lines.size() > QuotePictureLayout::lineLimit)
        return "A quote picture holds up to " + std::to_string(QuotePictureLayout::lineLimit) +
               " lines. Use Copy text for a longer quote.";
    if (pictureCustomerName().empty()) return std::string(noPictureName);
    if (discountError_) return discountError_;
    if (shipping_->error()) return shipping_->error();
    // The totals are worked out only after the discount and shipping errors are ruled out, so
    // those more specific messages come first.
    const QuoteSheetTotals totals = sheetTotals(sheet_, draft_);
    if (!totals.errors.empty()) return totals.errors.front();
    if (std::any_of(draft_.lines.begin(), draft_.lines.end(), [](const QuoteDraftLine& line) { return !line.rate; }))
        return "Enter a rate for every line.";
    // Of the reasons a quote cannot go to Books, only impossible quantities and rates stop a picture.
    for (const QuoteDraftValidationError& problem : draft_.validationErrors()) {
        const auto kind = problem.errorCase();
        if (kind == QuoteDraftValidationError::Case::invalidQuantity ||
            kind == QuoteDraftValidationError::Case::invalidRate)
            return problem.errorDescription();
    }
    if (!totals.total) return "The quote's tax has no rate. Choose a Books tax with a rate, or a Picture only rate.";
    return std::nullopt;
}

bool QuoteModel::hasUnsavedPictureDetails() const
{
    // A sheet equal to a fresh one has nothing to lose, whatever kind of quote it is on.
    if (sheet_ == QuoteSheet{}) return false;
    // A started new customer's quote keeps its sheet in the checkpoint.
    return !(isNewCustomer_ && newCustomerStarted());
}

std::optional<std::string> QuoteModel::plainText() const
{
    // A quote without lines gives no text at all, so a total note is never copied on its own.
    if (draft_.lines.empty()) return std::nullopt;
    return withPictureTotal(draft_.plainText(currencyCode(), 2));
}

std::optional<std::string> QuoteModel::simpleText() const
{
    if (draft_.lines.empty()) return std::nullopt;
    return withPictureTotal(draft_.simpleText(currencyCode()));
}

std::string QuoteModel::withPictureTotal(std::string text) const
{
    // The note follows after a blank line. When there is none, the text is returned unchanged.
    if (const auto note = pictureTotalNote(sheet_, draft_, currencyCode())) text += "\n\n" + *note;
    return text;
}

// Uses the filled-in sheet, so the picture shows the same name that pictureBlocker tested. The
// blockers are not checked here; a caller must ask for them first.
PictureQuote QuoteModel::pictureQuote() const
{
    return PictureQuote::make(draft_, pictureSheet(), automaticNumber_, currencyCode(), 2);
}

void QuoteModel::updatePictureTax(const std::string& name, const std::string& percentageText)
{
    // Changes a custom tax that is already on the sheet and never turns one on. The percentage
    // stays as typed text; an unusable one can surface later through the sheet totals.
    if (!canEditDraft() || !sheet_.customTax) return;
    QuoteSheet sheet = sheet_;
    sheet.customTax = QuoteSheet::PictureTax{name, percentageText};
    setSheet(std::move(sheet));
}

PlanwrightLink QuoteModel::layoutPlanwrightLink() const
{
    // In a demo, or with no Books organization, the context stays empty and the link is made from
    // the lines alone.
    std::optional<PlanwrightLink::Context> context;
    if (!isDemo_ && booksOrganization_) {
        context = PlanwrightLink::Context{booksOrganization_->id, std::nullopt, currentBooksQuote()};
        // An imported customer not matched yet has no Books identity to send.
        if (draft_.customer() && !draft_.customer()->id.empty()) context->customerID = draft_.customer()->id;
    }
    return PlanwrightLink::make(draft_.lines, context);
}

std::optional<std::string> QuoteModel::designURL() const
{
    if (!draft_.designLink) return std::nullopt;
    return draft_.designLink->url();
}

std::optional<std::string> QuoteModel::planwrightQuoteNote() const
{
    if (!draft_.designLink) return std::nullopt;
    return draft_.designLink->planwrightQuoteNote();
}

std::optional<std::string> QuoteModel::createdQuoteURL() const
{
    // Comes before the reads of createdEstimate_ below. An edited draft that no longer counts as
    // the created one gets no link.
    if (!hasCreatedCurrentDraft() || !booksOrganization_) return std::nullopt;
    try {
        // DocumentRecord is built from Zoho's JSON, so the few fields at hand are put in that
        // shape. If the record or its address cannot be made, the exception becomes an empty
        // result.
        const Json estimate{
            {"estimate_id", createdEstimate_->id}, {"estimate_number", createdEstimate_->number}, {"status", "draft"}};
        const DocumentRecord record = DocumentRecord::fromZoho(estimate, DocumentKind::quotes, clock_->now(), false);
        return documentURL(region_, booksOrganization_->id, record);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void QuoteModel::open(const std::optional<std::string>& address)
{
    // An empty address does nothing, which lets the callers below pass on a link that may not
    // exist without testing it.
    if (address && storage_.openURL) storage_.openURL(*address);
}

void QuoteModel::openInLayoutPlanwright()
{
    // Held as an optional so that it can be filled inside the try and used after it. On a
    // PlanwrightLinkError the message is reported and nothing is opened.
    std::optional<PlanwrightLink> link;
    try {
        link = layoutPlanwrightLink();
    } catch (const PlanwrightLinkError& error) {
        report(error.what(), ToastKind::failure);
        return;
    }
    const std::size_t count = link->items.size();
    Q_EMIT status("Opening " + std::to_string(count) + (count == 1 ? " SKU" : " SKUs") + " in the Planwright",
                  ToastKind::notice);
    // Said after the notice: no browser may be known at once.
    if (storage_.openPage)
        storage_.openPage(link->url, [self = QPointer<QuoteModel>(this)] {
            if (self) self->report(std::string(PlanwrightSignInText::quoteNotOpened), ToastKind::failure);
        });
    else
        open(link->url);
}

void QuoteModel::openCreatedInZoho() { open(createdQuoteURL()); }

void QuoteModel::openDesign() { open(designURL()); }

}  // namespace tarnel
