/*
 * Turns a frame into rectangle text and reads it back. Writing joins four numbers, each in the
 * fewest digits that read back to the same double; reading walks one cursor left to right and
 * gives up at the first part that does not fit. Text with anything but blanks after the last brace
 * is refused as well.
 */
#include "core/shell/PanelFrame.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tarnel {

namespace {

std::string rectNumber(double value)
{
    if (value == 0) value = 0;  // no "-0"
    std::array<char, 32> buffer{};
    // No result code is looked at: the shortest form of a double takes at most 24 characters, so
    // 32 hold any value.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// A small reader over the rectangle text that allows spaces between its parts.
class RectReader {
public:
    explicit RectReader(std::string_view text) : text_(text) {}

    bool literal(char wanted)
    {
        skipSpaces();
        if (position_ >= text_.size() || text_[position_] != wanted) return false;
        ++position_;
        return true;
    }

    std::optional<double> number()
    {
        skipSpaces();
        double value = 0;
        const char* begin = text_.data() + position_;
        const auto [end, error] = std::from_chars(begin, text_.data() + text_.size(), value);
        // `from_chars` also accepts "inf" and "nan", which are refused here so that no frame gets
        // a coordinate that can't be compared or drawn.
        if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
        position_ += static_cast<std::size_t>(end - begin);
        return value;
    }

    bool atEnd()
    {
        skipSpaces();
        return position_ == text_.size();
    }

private:
    void skipSpaces()
    {
        while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t')) ++position_;
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

// "{a, b}" into two numbers.
bool readPair(RectReader& reader, double& first, double& second)
{
    if (!reader.literal('{')) return false;
    const auto a = reader.number();
    if (!a || !reader.literal(',')) return false;
    const auto b = reader.number();
    if (!b || !reader.literal('}')) return false;
    // Written only once the closing brace is read, so a broken pair leaves both outputs untouched.
    first = *a;
    second = *b;
    return true;
}

}  // namespace

std::string rectText(const PanelFrame& frame)
{
    return "{{" + rectNumber(frame.x) + ", " + rectNumber(frame.y) + "}, {" + rectNumber(frame.width) + ", " +
           rectNumber(frame.height) + "}}";
}

std::optional<PanelFrame> frameFromRectText(std::string_view text)
{
    RectReader reader(text);
    PanelFrame frame;
    if (!reader.literal('{') || !readPair(reader, frame.x, frame.y) || !reader.literal(',') ||
        !readPair(reader, frame.width, frame.height) || !reader.literal('}') || !reader.atEnd())
        return std::nullopt;
    return frame;
}

}  // namespace tarnel
