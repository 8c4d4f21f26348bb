#pragma once

#include "app/models/messages/CustomerMessageModel.h"

namespace tarnel {

// What a fill gives the form: its recipient and words, and the facts the send compares.
struct CustomerMessageModel::Filled {
    std::string to;
    std::string subject;
    std::string body;
    std::optional<std::string> linkURL;
    std::optional<std::string> quoteBasis;
    std::optional<Decimal> linkAmount;
    std::optional<SalesRep> rep;
    std::optional<std::string> documentBasis;
    std::optional<std::string> pdfLink;
    // Why a text carries no link to the PDF; becomes the form's error.
    std::optional<std::string> linkProblem;
};

}  // namespace tarnel
