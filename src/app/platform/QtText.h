#pragma once

#include <QString>

#include <string_view>

namespace tarnel {

// The core's UTF-8 text as Qt's string; a view needs no closing NUL.
inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tarnel
