#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The core's UTF-8 text as Qt's string; a view needs no closing NUL.
inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString qtText(const std::string& text) { return qtText(std::string_view(text)); }

// An optional text, empty when there is none.
inline QString qtText(const std::optional<std::string>& text) { return text ? qtText(*text) : QString(); }

}  // namespace tarnel
