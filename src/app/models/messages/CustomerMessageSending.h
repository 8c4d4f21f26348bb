#pragma once

#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/messages/CustomerMessageModel.h"

namespace tarnel {

// What a send carries from its start to its end: its own copy of the message (renewed by the
// link refresh and sent as it is), the connection it began with and its log entry once written.
struct CustomerMessageModel::Sending {
    std::shared_ptr<MessageForm> form;
    QUuid id;
    std::shared_ptr<ZohoClient> zoho;
    Organization organization;
    std::string targetKey;
    std::string recipientKey;
    ZohoRegion region = ZohoRegion::us;
    Generation generation;
    QPointer<PlanwrightPaymentModel> payments;
    std::optional<SentMessage> pending;
    // The retainer invoice a payment link's e-mail goes out with.
    std::string retainerID;
};

}  // namespace tarnel
