// The panel's actions on the selected customer, and the directory as ChatGPT reads it.
#include "app/models/customers/CustomerModel.h"

#include "app/models/chatgpt/ChatGPTDescriptions.h"
#include "app/models/quote/QuoteModel.h"
#include "core/catalog/ZohoRegion.h"

namespace tarnel {

// None without a selection; otherwise built from the caller's region and organization and the
// selected record's ID.
std::optional<std::string> CustomerModel::zohoAddress(ZohoRegion region, const std::string& organizationID) const
{
    if (!selected_) return std::nullopt;
    return customerURL(region, organizationID, selected_->id);
}

std::optional<DirectoryCopy> CustomerModel::identifierCopy() const
{
    if (!selected_) return std::nullopt;
    // Copies the e-mail exactly as the selected record holds it, so an empty one gives an empty
    // copy, not none.
    return DirectoryCopy{selected_->email, "Email"};
}

std::optional<DirectoryCopy> CustomerModel::selectionCopy() const
{
    if (!selected_) return std::nullopt;
    return DirectoryCopy{selected_->copySummary(), "Customer details"};
}

void CustomerModel::addToQuote(DirectoryDesk& desk)
{
    if (selected_) desk.useCustomer(*selected_);
}

void CustomerModel::editSelected(DirectoryDesk& desk)
{
    if (selected_) desk.editCustomer(*selected_);
}

ChatGPTList CustomerModel::chatgptList(ChatGPTHandles& handles, int) const
{
    // Lists `results_` as the last search left them, so the assistant sees the same customers as
    // the pane; the precision is not used.
    return chatgptCustomerList(results_, selectedID_, handles);
}

std::optional<ChatGPTDetail> CustomerModel::chatgptDetail(const QuoteModel& quote) const
{
    if (!selected_) return std::nullopt;
    // The flag is true when the quote's source customer has the selected customer's ID.
    return ChatGPTDetail{selected_->name, chatgptCustomerDetail(*selected_, quote.sourceCustomerID() == selected_->id)};
}

}  // namespace tarnel
