#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The core's UTF-8 text as Qt's string; a view needs no closing NUL.
inline QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString qtText(const std::string& text) { return qtText(std::string_view(text)); }

// An optional text, empty when there is none.
inline QString qtText(const std::optional<std::string>& text) { return text ? qtText(*text) : QString(); }

// The core's texts as a Qt list, in order.
inline QStringList qtList(const std::vector<std::string>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) list.push_back(qtText(text));
    return list;
}

}  // namespace tarnel
