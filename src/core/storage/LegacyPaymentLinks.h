#pragma once

#include "core/catalog/ZohoRegion.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tarnel {

// The payment-link files that older versions left, one folder per organization and one file per
// link. They are only read, never changed: the unfinished links are listed so that the staff can
// finish them by hand.
class LegacyPaymentLinks {
public:
    struct Link {
        std::string id;  // from the file name; "folder" for the row of an unreadable folder
        std::string quoteNumber;
        std::string retainerNumber;
        std::string invoiceNumber;
        std::string amount;  // formatted; the file's name or the folder's failure for unreadable ones
        bool waitingForPayment = false;

        friend bool operator==(const Link&, const Link&) = default;
    };

    explicit LegacyPaymentLinks(std::filesystem::path root) : root_(std::move(root)) {}

    // The folder "payment-links" of the storage folder.
    static const LegacyPaymentLinks& standard();

    const std::filesystem::path& root() const { return root_; }

    // The unfinished links of an organization, in file-name order; empty without a usable
    // identifier or folder. A folder or file that cannot be read is listed as a row. Never fails.
    std::vector<Link> unfinished(const std::string& organizationID, ZohoRegion region) const;

private:
    std::filesystem::path root_;
};

}  // namespace tarnel
