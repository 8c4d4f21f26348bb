#pragma once

#include "core/common/Error.h"

#include <string>

namespace tarnel {

// How every failed Zoho write ends: certainly not done (`rejected`), or perhaps done (`uncertain`),
// in which case it must not be sent again before someone checks Zoho.
class CRMRequestError : public Error {
public:
    enum class Case { rejected, uncertain };

    static CRMRequestError rejected(std::string message) { return {Case::rejected, std::move(message)}; }
    static CRMRequestError uncertain(std::string message) { return {Case::uncertain, std::move(message)}; }

    Case errorCase() const { return case_; }
    bool outcomeUncertain() const { return case_ == Case::uncertain; }
    const std::string& errorDescription() const { return sentence(); }

    bool operator==(const CRMRequestError& other) const
    {
        return case_ == other.case_ && sentence() == other.sentence();
    }

private:
    CRMRequestError(Case errorCase, std::string message)
        : Error(errorCase == Case::uncertain ? ErrorKind::uncertain : ErrorKind::refused, std::move(message)),
          case_(errorCase)
    {
    }

    Case case_;
};

}  // namespace tarnel
