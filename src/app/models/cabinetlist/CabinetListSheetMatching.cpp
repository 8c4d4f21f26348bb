// The sheet's match of its text to the catalog, run on the thread pool so that a list of
// thousands of lines never holds the windows.
#include "app/models/cabinetlist/CabinetListSheet.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"

namespace tarnel {

void CabinetListSheet::match()
{
    if (matching_) return;
    if (!catalog_) {
        error_ = std::string(noCatalog);
        Q_EMIT changed();
        return;
    }
    error_.reset();
    matching_ = ModelTask::start([this, text = text_, catalog = catalog_,
                                  quoteSKUs = host_.quoteSKUs ? host_.quoteSKUs() : std::vector<std::string>{}](
                                     std::stop_token stop) mutable {
        return matched(std::move(text), std::move(catalog), std::move(quoteSKUs), std::move(stop));
    });
    Q_EMIT changed();
}

QCoro::Task<> CabinetListSheet::matched(std::string text, std::shared_ptr<const cabinetlist::Catalog> catalog,
                                        std::vector<std::string> quoteSKUs, std::stop_token stop)
{
    const StaleGuard<CabinetListSheet, long long> guard(this, stop, &CabinetListSheet::matchGeneration);
    auto call = startOnThreadPool([text = std::move(text), catalog = std::move(catalog),
                                   quoteSKUs = std::move(quoteSKUs)]() mutable {
        return CabinetListReview(std::move(text), std::move(catalog), std::move(quoteSKUs), std::nullopt);
    });
    auto got = co_await call;
    if (guard.stale()) co_return;
    guard->matching_.reset();
    if (blocking::failure(got)) {
        guard->error_ = std::string(notMatched);
        Q_EMIT guard->changed();
        co_return;
    }
    guard->showMatched(std::move(blocking::value(got)));
}

void CabinetListSheet::showMatched(CabinetListReview matched)
{
    if (matched.rows().empty()) {
        error_ = std::string(noCabinets);
        Q_EMIT changed();
        return;
    }
    endAsking();
    stopPicture();
    pictureMessage_.reset();
    pictureFailed_ = false;
    review_ = std::move(matched);
    replacing_ = false;
    searchIndex_.reset();
    searchQuery_.clear();
    showIgnored_ = false;
    splitIndex_.reset();
    // The review shows before its rows are made: a row made under the hidden review leaves out its
    // hidden parts, so the list takes it for shorter and makes more rows than fit, and every row
    // is laid out again as the review shows.
    Q_EMIT changed();
    rows_->reset();
}

void CabinetListSheet::stopMatching()
{
    if (!matching_) return;
    cancelTask(matching_);
    ++matchGeneration_;
}

}  // namespace tarnel
