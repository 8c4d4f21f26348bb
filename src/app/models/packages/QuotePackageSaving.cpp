// Saving the package as one PDF: the summary pages, then each quote's own PDF from Zoho Books.
#include "app/models/packages/QuotePackageModel.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/platform/PDFJoin.h"
#include "core/common/Clock.h"
#include "core/common/Format.h"
#include "core/common/FormatDate.h"
#include "core/common/TarnelError.h"
#include "core/documents/DocumentPDF.h"
#include "core/zoho/ZohoClient.h"

#include <QFileInfo>
#include <QSaveFile>

namespace tarnel {

namespace {

// Builds the package PDF and writes it where the user chooses. savePackagePDF checks the draft,
// copies the plan, context and link out of it and starts save, which has joinPackage fetch and
// join the documents on the thread pool. Back in the model, save clears the saving flag through
// saved and only then asks for a place; the callback writes the file. The draft is looked up by
// its id after each wait, as the package may have been closed or replaced.
struct Joined {
    std::string bytes;
};

// Every quote's PDF in order, the summary with their start pages, and all of it as one file.
Joined joinPackage(const PackageAccess& access, const QuotePackagePlan& plan, const QuotePackageContext& context,
                   const std::optional<std::string>& link, const std::string& customer, const std::string& date)
{
    // Without the joining module no quote's PDF would read, which is no fault of Zoho's.
    if (auto unavailable = PDFJoin::unavailable()) throw TarnelError(std::move(*unavailable));
    std::vector<std::string> quotes;
    std::vector<std::pair<std::string, int>> pages;
    for (const QuotePackageQuote& quote : plan.quotes) {
        const TarnelError notAPDF("Zoho Books didn't send a PDF for quote " + quote.displayNumber() + ". Try again.");
        std::string bytes;
        try {
            bytes = access.zoho->documentPDF(DocumentKind::quotes, quote.estimateID, access.organization.id);
        } catch (const TarnelError& error) {
            // Just this error is reworded to name the quote; others go on unchanged.
            if (error.what() == zohoSentNoPDF) throw notAPDF;
            throw;
        }
        // isPDF is asked first so that other bytes aren't handed to pageCount; a PDF whose pages
        // can't be counted is refused as well.
        const auto count = DocumentPDF::isPDF(bytes) ? PDFJoin::pageCount(bytes) : std::nullopt;
        if (!count) throw notAPDF;
        pages.emplace_back(quote.estimateID, *count);
        quotes.push_back(std::move(bytes));
    }
    // Counted before the summary is made, since the summary is given the quotes' start pages. With
    // 2 summary pages and quotes of 3 and 4 pages, the quotes start on pages 3 and 6. Both calls
    // must get the same plan, deposits and link, or the numbers would be off.
    const int summaryPages = QuotePackage::summaryPageCount(plan, context.deposits, link);
    const std::string summary =
        QuotePackage::summaryPDF(access.organization.name, customer, date, plan, context.deposits,
                                 QuotePackage::startPages(summaryPages, pages), link);
    if (!PDFJoin::pageCount(summary)) throw TarnelError("The summary page could not be made.");
    // These are views into summary and quotes, not copies: neither may change until the join is
    // done.
    std::vector<std::string_view> files{summary};
    files.insert(files.end(), quotes.begin(), quotes.end());
    auto joined = PDFJoin::joined(files);
    if (!joined) throw TarnelError(std::string(PDFJoin::cannotJoin));
    return {std::move(*joined)};
}

}  // namespace

std::string QuotePackageModel::today() const { return QuotePictureModel::fileDate(clock_.now()); }

void QuotePackageModel::savePackagePDF()
{
    if (!package_ || !package_->plan || !package_->context || package_->isSaving) return;
    QuotePackageDraft draft = *package_;
    const auto access = service_.access();
    // Unlike createPackageLink, this asks for no customer id and no Square setup.
    if (!access) {
        draft.message = service_.packageMessage();
        store(std::move(draft));
        return;
    }
    if (const auto problems = draft.problems(); !problems.empty()) {
        draft.message = problems.front();
        store(std::move(draft));
        return;
    }
    draft.isSaving = true;
    draft.message.reset();
    QuotePackagePlan plan = *draft.plan;
    QuotePackageContext context = *draft.context;
    // A link without an address yet counts as none for the summary.
    std::optional<std::string> link = draft.link ? draft.link->url : std::nullopt;
    const std::string customer = draft.customer();
    const QUuid id = draft.id;
    store(std::move(draft));
    keep(ModelTask::start([&](std::stop_token) { return save(*access, plan, context, link, customer, id); }));
}

QCoro::Task<> QuotePackageModel::save(PackageAccess access, QuotePackagePlan plan, QuotePackageContext context,
                                      std::optional<std::string> link, std::string customer, QUuid id)
{
    StaleGuard guard(this);
    const std::string date = Format::longDate(clock_.now(), Format::currentLocale());
    auto call = startOnThreadPool(
        [access, plan, context, link, customer, date] { return joinPackage(access, plan, context, link, customer, date); });
    auto got = co_await call;
    if (guard.stale()) co_return;
    QuotePackageDraft* current = guard->draftWith(id);
    // A closed package has no flag to clear; one still open under another sign-in does, and its
    // PDF is dropped.
    if (!current || !service_.isCurrent(access.version)) {
        if (current) saved(current, std::nullopt);
        co_return;
    }
    if (const auto failure = blocking::failure(got)) {
        saved(current, std::nullopt, failure);
        co_return;
    }
    // Cleared before the dialog opens, so a cancelled dialog leaves nothing to undo.
    saved(current, std::nullopt);
    PlaceRequest request;
    request.kind = PlaceRequest::Kind::file;
    request.name = QString::fromStdString(QuotePackage::fileName(customer, today()));
    request.filter = QStringLiteral("PDF document (*.pdf)");
    request.message = QStringLiteral("Save the quote package");
    request.files = FileKind::document;
    request.folder = folder_;
    // The callback may run after this coroutine has ended, so it owns the bytes and checks that
    // the model still exists before using it.
    const auto alive = StaleGuard<QuotePackageModel>::whileAlive(this);
    const auto written = [alive, id, bytes = std::move(blocking::value(got).bytes)](std::optional<QString> path) {
        if (alive.gone() || !path) return;
        alive->folder_ = QFileInfo(*path).absolutePath();
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // or short write leaves an existing file as it was.
        QSaveFile file(*path);
        const bool done = file.open(QIODevice::WriteOnly) &&
                          file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                              static_cast<qint64>(bytes.size()) &&
                          file.commit();
        if (done) {
            alive->service_.status("Quote package saved", ToastKind::confirmation);
            return;
        }
        if (QuotePackageDraft* draft = alive->draftWith(id))
            alive->saved(draft, "The package PDF could not be saved there. Choose another folder and try again.");
    };
    if (choosePlace_) {
        choosePlace_(request, written);
    } else {
        chooseWithFileDialog(this, request, written);
    }
}

// The save has ended: the draft may save again, and says why it failed.
void QuotePackageModel::saved(QuotePackageDraft* draft, std::optional<std::string> failure, std::exception_ptr error)
{
    QuotePackageDraft next = *draft;
    next.isSaving = false;
    // An exception's text takes the place of a given failure. With neither, the draft's message
    // stays as it was.
    if (error) failure = service_.failed(error, false);
    if (failure) next.message = std::move(failure);
    store(std::move(next));
}

}  // namespace tarnel
