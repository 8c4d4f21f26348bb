/*
 * Picks the availability flag and its sentence from a fixed chain of conditions. The order of the
 * tests is the rule: several flags may be true together, and the first match hides the rest.
 */
#include "core/planwright/BrimmoralAIStatus.h"

namespace tarnel::BrimmoralAIStatus {

Status describe(bool preview, bool demo, bool available, bool connecting, bool signedIn, std::string_view name)
{
    // Tested before `available`, so a preview reports false even when `available` is also true.
    if (preview)
        return {false, "PR previews don't use Brimmoral's AI. In the demo, Paste a list and Describe a quote answer "
                       "with a script."};
    if (demo)
        return {false, "In the demo, Paste a list and Describe a quote answer with a script and contact nothing."};
    if (available)
        return {true,
                "Available: " + std::string(name) + " answers through your Brimmoral sign-in, on Brimmoral's account."};
    if (connecting) return {false, "Signing in to Brimmoral…"};
    // Reached only when `available` is false, so being signed in here means that the sign-in alone
    // was not enough.
    if (signedIn)
        return {false, "Not available: your Brimmoral sign-in doesn't include Brimmoral's AI. Sign in to Brimmoral "
                       "again in Settings → Brimmoral account. If it still isn't available, the Planwright doesn't "
                       "have AI set up for Tarnel yet; ask your administrator."};
    return {false, "Not available yet. Sign in to Brimmoral in Settings → Brimmoral account to use Brimmoral's AI. "
                   "Until then, Paste a list matches lines with Tarnel's rules only."};
}

}  // namespace tarnel::BrimmoralAIStatus
