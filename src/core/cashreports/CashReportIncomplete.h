#pragma once

#include "core/cashreports/CashReportText.h"
#include "core/common/Error.h"

#include <string>
#include <utility>
#include <vector>

namespace tarnel {

// The server refused a report as incomplete: the fields it found empty, as editor paths.
class CashReportIncomplete : public Error {
public:
    explicit CashReportIncomplete(std::vector<std::string> missing)
        : Error(ErrorKind::invalid, std::string(CashReport::incompleteMessage)), missing_(std::move(missing))
    {
    }

    const std::vector<std::string>& missing() const { return missing_; }

    friend bool operator==(const CashReportIncomplete& left, const CashReportIncomplete& right)
    {
        return left.missing_ == right.missing_;
    }

private:
    std::vector<std::string> missing_;
};

}  // namespace tarnel
