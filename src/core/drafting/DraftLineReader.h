#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// One line of the drafting answer read while the answer streams, for display only.
struct StreamedDraftLine {
    enum class Action { add, set };

    Action action = Action::add;
    std::string sku;  // trimmed, never empty
    std::int64_t quantity = 0;
    std::string area;
    std::string reason;
    std::string source;  // "assumed" or "said"

    bool assumed() const { return source == "assumed"; }
    // One line object's JSON text; nothing when it does not read as a line.
    static std::optional<StreamedDraftLine> read(std::string_view json);

    friend bool operator==(const StreamedDraftLine&, const StreamedDraftLine&) = default;
};

// Cuts each object of the answer's top-level "lines" array out of the streamed text as soon as its
// closing brace arrives. Pieces may end anywhere; each byte is scanned once. One thread at a time.
class DraftLineReader {
public:
    // The lines this piece completed, in order (also appended to `lines`).
    std::vector<StreamedDraftLine> push(std::string_view piece);
    const std::vector<StreamedDraftLine>& lines() const { return lines_; }

private:
    std::vector<StreamedDraftLine> lines_;
    std::string text_;
    std::size_t position_ = 0;
    std::int64_t depth_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
    std::optional<std::size_t> stringStart_;
    std::optional<std::string> lastString_;
    std::optional<std::string> key_;
    std::int64_t linesDepth_ = -1;
    std::optional<std::size_t> lineStart_;
};

}  // namespace tarnel
