// The panel's actions on the selected record, its status filter, and the directory as ChatGPT reads it.
#include "app/models/documents/DocumentModel.h"

#include "app/models/chatgpt/ChatGPTDescriptions.h"
#include "core/catalog/DocumentURL.h"
#include "core/catalog/FilterCycle.h"

namespace tarnel {

// Answers the panel's actions from selected_, handing back nothing or doing nothing when no record
// is selected. Quotes and edits are passed on to the desk, while the status filter and the ChatGPT
// list work on the directory as a whole.
std::optional<std::string> DocumentModel::zohoAddress(ZohoRegion region, const std::string& organizationID) const
{
    if (!selected_) return std::nullopt;
    return documentURL(region, organizationID, *selected_);
}

std::optional<DirectoryCopy> DocumentModel::identifierCopy() const
{
    // A record without a number has no identifier to copy, though selectionCopy still works for
    // it.
    if (!selected_ || selected_->number.empty()) return std::nullopt;
    return DirectoryCopy{selected_->number, std::string(info(selected_->kind).singular) + " number"};
}

std::optional<DirectoryCopy> DocumentModel::selectionCopy() const
{
    if (!selected_) return std::nullopt;
    return DirectoryCopy{selected_->copySummary(), std::string(info(selected_->kind).singular) + " details"};
}

void DocumentModel::addToQuote(DirectoryDesk& desk)
{
    if (selected_ && selected_->kind == DocumentKind::quotes) desk.loadIntoQuote(*selected_);
}

void DocumentModel::editSelected(DirectoryDesk& desk)
{
    if (selected_) desk.editRecord(*selected_);
}

bool DocumentModel::cycleFilter(bool, int delta)
{
    // The empty entry stands for no filter, so statuses "draft" and "sent" give three stops: "",
    // "draft" and "sent".
    std::vector<std::string> options{""};
    options.insert(options.end(), statuses_.begin(), statuses_.end());
    const auto next = FilterCycle::step(options, statusFilter_, delta);
    // False tells the caller that the filter did not move.
    if (!next) return false;
    setStatusFilter(*next);
    return true;
}

const DocumentRecord* DocumentModel::selectedWithPDF() const
{
    // Points into selected_ itself, so the pointer must not be held past a change of selection.
    return selected_ && hasPDF(kind_) ? &*selected_ : nullptr;
}

ChatGPTList DocumentModel::chatgptList(ChatGPTHandles& handles, int) const
{
    // Passes results_, the same list that reveal searches after clearing the query and filter,
    // rather than records_.
    return chatgptDocumentList(results_, selectedID_, handles);
}

std::optional<ChatGPTDetail> DocumentModel::chatgptDetail(const QuoteModel&) const
{
    if (!selected_) return std::nullopt;
    return ChatGPTDetail{std::string(info(selected_->kind).singular) + " " + selected_->displayNumber(),
                         chatgptDocumentDetail(*selected_)};
}

}  // namespace tarnel
