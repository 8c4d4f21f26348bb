#pragma once

#include "app/platform/QtText.h"
#include "core/quote/QuoteChoiceOptions.h"

#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace tarnel {

// A menu's entries as the views' dropdowns take them: {value, title} each.
inline QVariantList choiceOptionList(const std::vector<ChoiceOption>& options)
{
    QVariantList list;
    for (const ChoiceOption& entry : options)
        list.append(QVariantMap{{QStringLiteral("value"), qtText(entry.value)},
                                {QStringLiteral("title"), qtText(entry.title)}});
    return list;
}

}  // namespace tarnel
