/*
 * Writes a draft's name, phone and project into a copy of the quote's picture details and collects
 * the sentences that report it. An exactly empty text clears its field in a first pass, whose
 * removals share one sentence. Texts with content are then normalised and set one by one, each
 * with its own sentence. Both passes read through `textAt`, so a missing key and a value that is
 * not text look the same to them.
 */
#include "core/drafting/DraftDetails.h"

#include "core/common/Text.h"
#include "core/drafting/DraftWords.h"

#include <array>

namespace tarnel::drafting {
namespace {

std::optional<std::string> textAt(const ToolArgs& details, std::string_view key)
{
    const auto value = details[key];
    return value ? value->string() : std::nullopt;
}

// Works by the first scalar rather than the first byte, so a leading accented letter stays whole.
// The rest is cut from the original text, since the raised letter may take a different number of
// bytes.
std::string firstRaised(const std::string& text)
{
    const std::string first = text::firstScalars(text, 1);
    return text::uppercased(first) + text.substr(first.size());
}

}  // namespace

DetailsOnSheet detailsOnSheet(QuoteSheet sheet, const ToolArgs& details)
{
    DetailsOnSheet result{std::move(sheet), {}, std::nullopt};
    QuoteSheet& out = result.sheet;

    struct SheetField {
        std::string_view key;
        std::string QuoteSheet::*member;
        std::string_view word;
    };
    constexpr std::array<SheetField, 3> fields{SheetField{"customerName", &QuoteSheet::prospectName, "name"},
                                               SheetField{"phone", &QuoteSheet::phone, "phone number"},
                                               SheetField{"project", &QuoteSheet::project, "project"}};
    std::vector<std::string> cleared;
    for (const SheetField& field : fields) {
        // Compared before any trimming, so a text of only white space does not clear the field;
        // the setting steps below skip it too, which leaves the old value standing.
        if (textAt(details, field.key) != std::optional<std::string>("")) continue;
        out.*field.member = "";
        cleared.emplace_back(field.word);
        // An empty text here tells the new customer's form to clear its phone, whereas no value
        // means the draft did not touch it.
        if (field.key == "phone") result.newCustomerPhone = "";
    }
    if (!cleared.empty()) result.said.push_back("Took the " + text::joined(cleared, " and ") + " off the quote.");

    if (const auto name = textAt(details, "customerName")) {
        if (const std::string trimmed = text::trimmed(*name); !trimmed.empty()) {
            out.prospectName = DraftWords::titleCase(trimmed);
            result.said.push_back("For " + out.prospectName + ".");
        }
    }
    if (const auto phone = textAt(details, "phone")) {
        if (const std::string trimmed = text::trimmed(*phone); !trimmed.empty()) {
            out.phone = DraftWords::spokenPhone(trimmed);
            result.newCustomerPhone = out.phone;
            result.said.push_back("Phone " + out.phone + ".");
        }
    }
    if (const auto project = textAt(details, "project")) {
        if (const std::string trimmed = text::trimmed(*project); !trimmed.empty()) {
            out.project = firstRaised(trimmed);
            result.said.push_back("Project " + out.project + ".");
        }
    }
    return result;
}

}  // namespace tarnel::drafting
