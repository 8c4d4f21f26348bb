#pragma once

#include "core/common/Decimal.h"
#include "core/messages/CustomerMessages.h"
#include "core/messages/MessageTarget.h"
#include "core/planwright/SalesRep.h"

#include <QUuid>

#include <optional>
#include <string>

namespace tarnel {

// The customer message being written: what it is about, its recipient and words, and the facts
// the send compares again before anything goes out. Every form made gets a new `id`.
struct MessageForm {
    QUuid id = QUuid::createUuid();
    MessageTarget target;
    MessageChannel channel = MessageChannel::email;
    std::string to;
    std::string subject;
    std::string body;
    bool loading = true;
    bool sending = false;
    std::optional<std::string> error;
    // The repeat warning the user confirms by sending again; every edit clears it.
    std::optional<std::string> confirm;
    // For a payment-link message: the link's address as the message quotes it.
    std::optional<std::string> linkURL;
    std::optional<std::string> quoteBasis;
    std::optional<Decimal> linkAmount;
    std::optional<std::string> documentBasis;
    // For a text about a quote or document: the absolute address of the PDF copy it links to.
    std::optional<std::string> pdfLink;
    std::optional<SalesRep> rep;

    bool isText() const { return channel == MessageChannel::text; }

    friend bool operator==(const MessageForm&, const MessageForm&) = default;
};

}  // namespace tarnel
