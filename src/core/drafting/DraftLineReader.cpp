/*
 * Picks finished quote lines out of a JSON answer that is still arriving. `push` tracks strings
 * and nesting byte by byte, and hands each closed object of the top-level "lines" array to
 * `StreamedDraftLine::read`, which parses and checks it. The scan state lives in the members
 * between calls, so pieces must be pushed in the order they arrive.
 */
#include "core/drafting/DraftLineReader.h"

#include "core/common/Json.h"
#include "core/common/Text.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

std::string streamedText(const Json& object, const char* key)
{
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A whole number from 0 up to below 1e15, never a Boolean.
std::optional<std::int64_t> wholeNumber(const Json& object)
{
    auto found = object.find("quantity");
    if (found == object.end() || found->is_boolean()) {
        return std::nullopt;
    }
    const auto number = jsonDouble(*found);
    if (!number) {
        return std::nullopt;
    }
    const double value = *number;
    // Rejects 2.5 but takes 2.0 as 2, and 0 passes. The upper bound also keeps the cast below
    // within the range of a 64-bit integer.
    if (!std::isfinite(value) || value < 0 || value != std::round(value) || value >= 1e15) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

}  // namespace

std::optional<StreamedDraftLine> StreamedDraftLine::read(std::string_view json)
{
    auto parsed = parseJson(json);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    const Json& object = *parsed;
    StreamedDraftLine line;
    const std::string action = streamedText(object, "action");
    if (action == "add") {
        line.action = Action::add;
    } else if (action == "set") {
        line.action = Action::set;
    } else {
        return std::nullopt;
    }
    auto sku = object.find("sku");
    if (sku == object.end() || !sku->is_string()) {
        return std::nullopt;
    }
    line.sku = text::trimmed(sku->get<std::string>());
    auto quantity = wholeNumber(object);
    if (line.sku.empty() || !quantity) {
        return std::nullopt;
    }
    line.quantity = *quantity;
    line.area = streamedText(object, "area");
    line.reason = streamedText(object, "reason");
    // Any other value, or none, counts as "said", so `source` holds one of just two texts.
    line.source = streamedText(object, "source") == "assumed" ? "assumed" : "said";
    return line;
}

std::vector<StreamedDraftLine> DraftLineReader::push(std::string_view piece)
{
    text_.append(piece);
    std::vector<StreamedDraftLine> completed;
    // `position_` outlives the call, so the scan resumes where the last piece ended, even in the
    // middle of a string or escape. Bytes are enough here: in UTF-8, no part of a longer character
    // equals a quote, brace or other ASCII mark.
    for (; position_ < text_.size(); ++position_) {
        const char byte = text_[position_];
        if (inString_) {
            // The byte after a backslash is skipped whatever it is, so an escaped quote does not
            // end the string.
            if (escaped_) {
                escaped_ = false;
            } else if (byte == '"') {
                inString_ = false;
                if (stringStart_) {
                    lastString_ = text_.substr(*stringStart_, position_ - *stringStart_);
                    stringStart_.reset();
                }
            } else if (byte == '\\') {
                escaped_ = true;
            }
            // Braces, commas and colons inside a string must not reach the switch, or they would
            // upset the depth.
            continue;
        }
        switch (byte) {
        case '"':
            inString_ = true;
            // Only strings directly inside the outer object can be its keys, so deeper ones are
            // not recorded.
            if (depth_ == 1) {
                stringStart_ = position_ + 1;
                lastString_.reset();
            } else {
                stringStart_.reset();
            }
            break;
        case ',':
            if (depth_ == 1) {
                key_.reset();
                lastString_.reset();
            }
            break;
        case ':':
            if (depth_ == 1) {
                // A string becomes the key only when a colon follows it. A value that reads
                // "lines" therefore does not open the array.
                key_ = lastString_;
            }
            break;
        case '[':
            if (depth_ == 1 && key_ == "lines") {
                // In {"lines":[{"sku":"A"}]} the outer brace makes the depth 1 and the bracket 2,
                // so a line's own brace opens at depth 2 and its closing one returns there.
                // Objects nested within a line sit deeper and are not cut out.
                linesDepth_ = 2;
            }
            ++depth_;
            break;
        case '{':
            if (depth_ == linesDepth_) {
                // Kept as an offset because appending a later piece may move the text in memory.
                lineStart_ = position_;
            }
            ++depth_;
            break;
        case ']':
        case '}':
            depth_ = depth_ > 0 ? depth_ - 1 : 0;
            if (byte == ']' && depth_ == linesDepth_ - 1) {
                linesDepth_ = -1;
            } else if (byte == '}' && depth_ == linesDepth_ && lineStart_) {
                auto line = StreamedDraftLine::read(std::string_view(text_).substr(*lineStart_, position_ + 1 - *lineStart_));
                lineStart_.reset();
                if (line) {
                    // An object that `read` refuses is dropped, and the scan goes on with the next
                    // one.
                    lines_.push_back(*line);
                    completed.push_back(std::move(*line));
                }
            }
            break;
        default:
            break;
        }
    }
    return completed;
}

}  // namespace tarnel
