#pragma once

#include <exception>
#include <string>

namespace tarnel {

// How every failed Zoho write ends: certainly not done (`rejected`), or perhaps done (`uncertain`),
// in which case it must not be sent again before someone checks Zoho.
class CRMRequestError : public std::exception {
public:
    enum class Case { rejected, uncertain };

    static CRMRequestError rejected(std::string message) { return {Case::rejected, std::move(message)}; }
    static CRMRequestError uncertain(std::string message) { return {Case::uncertain, std::move(message)}; }

    Case errorCase() const { return case_; }
    bool outcomeUncertain() const { return case_ == Case::uncertain; }
    const std::string& errorDescription() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

    bool operator==(const CRMRequestError& other) const
    {
        return case_ == other.case_ && message_ == other.message_;
    }

private:
    CRMRequestError(Case errorCase, std::string message) : case_(errorCase), message_(std::move(message)) {}

    Case case_;
    std::string message_;
};

}  // namespace tarnel
