/*
 * Builds, repairs and compares the synced pair of settings and mode. One member visitor feeds both
 * the JSON tree and the canonical text, so the two forms carry the same keys. Equality through
 * same() and the fingerprint both rest on that canonical text.
 */
#include "core/appearance/AppearanceDocument.h"

#include "core/theme/ThemeJSON.h"
#include "core/theme/ThemeJSONWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace tarnel {

namespace {

// Matching is exact, so "Dark" is not found and falls back to the first entry of `modes`,
// "system"; reordering that array would change the fallback.
std::string knownMode(std::string_view mode)
{
    const bool known = std::find(AppearanceDocument::modes.begin(), AppearanceDocument::modes.end(), mode) !=
                       AppearanceDocument::modes.end();
    return std::string(known ? mode : AppearanceDocument::modes.front());
}

}  // namespace

AppearanceDocument::AppearanceDocument(AppearanceSettings settings, std::string_view modeText)
    : appearance(std::move(settings)), mode(knownMode(modeText))
{
}

const AppearanceDocument& AppearanceDocument::untouched()
{
    static const AppearanceDocument document{AppearanceSettings(), "system"};
    return document;
}

namespace {

// The document's members, the settings handed to `visit` whole.
template <class Visit>
void visitDocumentMembers(const AppearanceDocument& document, const Visit& visit)
{
    // A member added here reaches both json() and canonical(), and so changes the fingerprint of
    // every document.
    visit("v", static_cast<double>(AppearanceDocument::version));
    visit("appearance", document.appearance);
    visit("mode", std::string_view(document.mode));
}

struct DocumentTreeMembers : ThemeJSONTreeMembers {
    using ThemeJSONTreeMembers::operator();
    void operator()(std::string_view key, const AppearanceSettings& settings) const { members.emplace(key, settings.json()); }
};

struct DocumentWriterMembers : ThemeJSONWriterMembers {
    using ThemeJSONWriterMembers::operator();
    void operator()(std::string_view key, const AppearanceSettings& settings) const
    {
        // The settings write their own canonical text as a nested value, so no tree is built for
        // them. The lambda holds a reference, so `settings` must outlive the write() call in
        // canonical().
        writer.addNested(key, [&settings](std::string& out) { settings.writeCanonical(out); });
    }
};

}  // namespace

ThemeJSON AppearanceDocument::json() const
{
    ThemeJSON::Object members;
    visitDocumentMembers(*this, DocumentTreeMembers{{members}});
    return ThemeJSON::fromObject(std::move(members));
}

std::string AppearanceDocument::canonical() const
{
    std::string out;
    ThemeJSONWriter writer;
    visitDocumentMembers(*this, DocumentWriterMembers{{writer}});
    writer.write(out);
    return out;
}

bool AppearanceDocument::same(const AppearanceDocument& other) const
{
    return canonical() == other.canonical();
}

std::string AppearanceDocument::fingerprint(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char byte : text) {
        // The cast matters where char is signed: a byte such as 0xC3 would otherwise widen to a
        // negative number and flip the upper bits of the hash.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    // Sixteen digits and the closing null.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

std::optional<AppearanceDocument> AppearanceDocument::normalized(const ThemeJSON* json)
{
    if (json == nullptr || json->object() == nullptr) return std::nullopt;
    const ThemeJSON* mode = json->member("mode");
    const std::string* text = mode ? mode->string() : nullptr;
    // A missing or non-text mode is passed as "", which is no known mode, so the constructor makes
    // it "system".
    return AppearanceDocument(AppearanceSettings::normalized(json->member("appearance")), text ? *text : "");
}

}  // namespace tarnel
