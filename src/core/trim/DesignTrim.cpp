/*
 * Gives each trim role its raw and display names, and reads a design's trim answer from JSON. The
 * reader checks the design and the number of lines, then passes each line to a helper that accepts
 * it, skips it or fails the whole answer. Cuts, notes and the waste percentage are treated more
 * gently: bad ones are dropped or replaced by a default.
 */
#include "core/trim/DesignTrim.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/trim/TrimEstimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tarnel {

std::string rawValue(TrimRole role)
{
    // These strings are also what raw roles are matched against when reading, so changing one
    // changes which answers are understood.
    switch (role) {
    case TrimRole::toeKick:
        return "toe-kick";
    case TrimRole::crown:
        return "crown";
    case TrimRole::lightRail:
        return "light-rail";
    case TrimRole::shoe:
        return "shoe";
    case TrimRole::base:
        return "base";
    case TrimRole::corner:
        return "corner";
    case TrimRole::scribe:
        return "scribe";
    }
    return "toe-kick";
}

std::string trimRoleName(TrimRole role)
{
    switch (role) {
    case TrimRole::toeKick:
        return "Toe kick";
    case TrimRole::crown:
        return "Crown";
    case TrimRole::lightRail:
        return "Light rail";
    case TrimRole::shoe:
        return "Shoe";
    case TrimRole::base:
        return "Base molding";
    case TrimRole::corner:
        return "Outside corners";
    case TrimRole::scribe:
        return "Scribe";
    }
    return "Toe kick";
}

std::optional<TrimRole> trimRoleFromRaw(std::string_view raw)
{
    // Compares against the raw names exactly, so "crown" matches and "Crown" does not. A role left
    // out of allTrimRoles could not be read back.
    for (const TrimRole role : allTrimRoles)
        if (rawValue(role) == raw) return role;
    return std::nullopt;
}

namespace {

// A number read leniently, as a double, when finite and from 0 to `bound`.
std::optional<double> boundedNumber(const Json* value, double bound)
{
    const auto number = JSONValue::number(value);
    if (!number) return std::nullopt;
    const double read = number->toDouble();
    // Both ends are allowed, so a caller that cannot take zero has to test for it.
    if (!std::isfinite(read) || read < 0 || read > bound) return std::nullopt;
    return read;
}

// The line, none when it breaks the answer, or a line without a role (skipped).
std::optional<std::optional<DesignTrim::Line>> trimLine(const Json& json)
{
    const auto role = trimRoleFromRaw(JSONValue::string(json, "role").value_or(""));
    // The role is tested first, so a line of an unknown role is skipped even when its other
    // members are bad.
    if (!role) return std::optional<DesignTrim::Line>();
    const auto sku = JSONValue::trimmedText(json, "sku");
    if (!sku || sku->empty() || text::graphemeCount(*sku) > 200) return std::nullopt;
    const auto stock = boundedNumber(JSONValue::member(json, "stockLength"), 3000);
    const auto installed = boundedNumber(JSONValue::member(json, "installedLength"), 1000000);
    const auto quantity = boundedNumber(JSONValue::member(json, "quantity"), 10000);
    // Stock must be above zero, while an installed length or quantity of zero passes. A quantity
    // of 2.5 fails the answer.
    if (!stock || *stock <= 0 || !installed || !quantity || *quantity != std::floor(*quantity)) return std::nullopt;
    // The SKU's family must belong to the stated role: a CM item listed as shoe fails the answer,
    // as does a family with no role.
    if (trimRoleOf(*sku) != role) return std::nullopt;

    DesignTrim::Line line{*role, *sku, "", *stock, *installed, {}, static_cast<std::int64_t>(*quantity)};
    if (const Json* cuts = JSONValue::member(json, "cuts"); cuts && cuts->is_array()) {
        // The limit counts the entries looked at, not those kept. Entries past it, and cuts out of
        // range, are left out without failing the line.
        const std::size_t count = std::min(cuts->size(), DesignTrim::maxCuts);
        for (std::size_t index = 0; index < count; ++index)
            if (const auto cut = boundedNumber(&(*cuts)[index], 3000)) line.cuts.push_back(*cut);
    }
    line.name = text::firstGraphemes(JSONValue::trimmedText(json, "name").value_or(""), 300);
    return std::optional<DesignTrim::Line>(std::move(line));
}

}  // namespace

std::optional<DesignTrim> DesignTrim::read(const Json& json, std::string_view designID)
{
    const Json* design = JSONValue::objectMember(json, "design");
    if (design == nullptr || JSONValue::string(*design, "id") != designID) return std::nullopt;
    const Json* lines = JSONValue::objectList(json, "lines");
    // Lines of unknown roles count towards this limit, as it is tested before they are skipped.
    if (lines == nullptr || lines->size() > maxLines) return std::nullopt;

    DesignTrim trim;
    trim.designID = std::string(designID);
    for (const Json& entry : *lines) {
        auto line = trimLine(entry);
        // An empty outer optional fails the whole answer; an empty inner one just drops this line.
        if (!line) return std::nullopt;
        if (*line) trim.lines.push_back(std::move(**line));
    }
    if (const Json* notes = JSONValue::member(json, "notes"); notes && notes->is_array()) {
        for (const Json& note : *notes) {
            // Counts the notes kept, so blank or non-string entries do not use up the limit.
            if (trim.notes.size() == maxNotes) break;
            if (!note.is_string()) continue;
            std::string kept = text::trimmed(note.get<std::string>());
            if (!kept.empty()) trim.notes.push_back(text::firstGraphemes(kept, 500));
        }
    }
    trim.designName = text::firstGraphemes(JSONValue::string(*design, "name").value_or(""), 150);
    // A missing or out of range percentage becomes 10, while a stated 0 is kept.
    trim.wastePercent = boundedNumber(JSONValue::member(json, "wastePercent"), 100).value_or(10);
    return trim;
}

}  // namespace tarnel
