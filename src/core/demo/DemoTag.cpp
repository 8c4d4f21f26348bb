/*
 * Drops the dashes before cutting, so "a1-b2-c3" gives "A1B2" and not "A1-B".
 */
#include "core/demo/DemoTag.h"

#include "core/common/Text.h"

namespace tarnel {

std::string demoTag(std::string_view id)
{
    std::string plain;
    for (const char c : id)
        if (c != '-') plain.push_back(c);
    return text::uppercased(text::firstGraphemes(plain, 4));
}

}  // namespace tarnel
