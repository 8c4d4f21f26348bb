// The customer message model's place in the application: made and wired once; the views open it
// through `DocumentMessaging`.
#include "app/models/app/AppModel.h"
#include "app/models/messages/CustomerMessageModel.h"

#include "core/documents/DocumentKind.h"

namespace tarnel {

void AppModel::makeMessageModel()
{
    messages_ = std::make_unique<CustomerMessageModel>(MessageLogStore{settings_.storageFolder}, payments_.get(),
                                                       *shared_, clock_);
    models_.push_back(messages_.get());
    connect(messages_.get(), &CustomerMessageModel::status, this, &AppModel::showToast);
    connect(messages_.get(), &CustomerMessageModel::messageSent, this, [this](const MessageTarget& target) {
        if (target.isPaymentLink()) return;
        const DocumentKind kind = target.kind();
        const std::string id = target.asQuote() ? target.asQuote()->estimateID : target.asDocument()->id;
        DocumentModel& documents = *documents_.at(kind);
        if (documents.selectedID() == id) documents.refreshSelected(true);
    });
}

}  // namespace tarnel
