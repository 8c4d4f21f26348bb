/*
 * Turns markup lines into blocks in one pass, with the line's opening characters choosing the
 * kind. Steps and bullets go through `appendItem`, which extends the last block when the kind is
 * the same; the other kinds each start a new block, and so end a running list.
 */
#include "core/help/HelpBlock.h"

#include "core/common/Text.h"

#include <string_view>

namespace tarnel {

namespace {

bool startsWithMarker(std::string_view line, std::string_view marker) { return line.substr(0, marker.size()) == marker; }

std::string withoutSpacesAndTabs(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

const text::Regex& stepMarker()
{
    static const text::Regex marker = *text::Regex::compile(R"(^\d+\.\s+)");
    return marker;
}

// Looks only at the last block, so bullet, paragraph, bullet gives two lists of one item each.
void appendItem(std::vector<HelpBlock>& blocks, HelpBlock::Kind kind, std::string item)
{
    if (!blocks.empty() && blocks.back().kind == kind) blocks.back().texts.push_back(std::move(item));
    else blocks.push_back({kind, {std::move(item)}});
}

}  // namespace

std::vector<HelpBlock> HelpBlock::blocks(const std::vector<std::string>& lines)
{
    std::vector<HelpBlock> blocks;
    for (const std::string& line : lines) {
        if (startsWithMarker(line, "## ")) {
            blocks.push_back({Kind::heading, {withoutSpacesAndTabs(std::string_view(line).substr(3))}});
        } else if (const text::Regex::Search step = stepMarker().find(line, false); !step.matches.empty()) {
            // The typed number is dropped with its marker: "10. Save" matches four characters and
            // leaves "Save", so numbering must come from the item's place in the list.
            appendItem(blocks, Kind::steps, step.subject.substr(step.matches.front().end));
        } else if (startsWithMarker(line, "- ")) {
            appendItem(blocks, Kind::bullets, line.substr(2));
        } else if (startsWithMarker(line, "Tip: ")) {
            blocks.push_back({Kind::tip, {line.substr(5)}});
        } else {
            blocks.push_back({Kind::paragraph, {line}});
        }
    }
    return blocks;
}

}  // namespace tarnel
