#pragma once

#include "app/platform/QtText.h"
#include "core/common/Decimal.h"
#include "core/common/Format.h"

#include <QString>

#include <string>

namespace tarnel {

// An amount as a view shows it: the currency's symbol and two decimals ("$1,250.00").
inline QString qtPrice(const Decimal& amount, const std::string& currency)
{
    return qtText(Format::price(amount, currency, 2));
}

}  // namespace tarnel
