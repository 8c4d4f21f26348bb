#pragma once

#include <string>
#include <vector>

namespace tarnel {

// One block of a topic body as the reader draws it. Headings, paragraphs and tips hold one text;
// steps and bullets one text per item.
struct HelpBlock {
    enum class Kind { heading, paragraph, tip, steps, bullets };

    Kind kind = Kind::paragraph;
    std::vector<std::string> texts;

    // The body's markup lines read in order: "## " a heading, "1. " a step, "- " a bullet,
    // "Tip: " a tip, anything else a paragraph as written. Consecutive steps make one list, as do
    // consecutive bullets.
    static std::vector<HelpBlock> blocks(const std::vector<std::string>& lines);

    // The one text of a heading, paragraph or tip.
    const std::string& text() const { return texts.front(); }

    friend bool operator==(const HelpBlock&, const HelpBlock&) = default;
};

}  // namespace tarnel
