/*
 * Collects an object's members as views and callbacks, then sorts them and appends the object's
 * canonical text to a string. The add methods only record; nothing is ordered, escaped or
 * formatted until write, which leaves the members in place. The static appendQuoted and
 * appendNumber do the character-level work and are shared with ThemeJSON's own writers, so a
 * change to either alters both outputs.
 */
#include "core/theme/ThemeJSONWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tarnel {

namespace {

// Whether any of the eight bytes at `at` is below U+0020, a quote or a backslash (the exact tests
// for a zero byte and for a byte below n of a 64-bit word).
bool needsEscape(const char* at)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    std::uint64_t word = 0;
    // memcpy because at may be unaligned. The byte order of the word doesn't matter, as the tests
    // only ask whether some byte matches.
    std::memcpy(&word, at, sizeof word);
    const auto hasZero = [](std::uint64_t value) { return ((value - ones) & ~value & highs) != 0; };
    const bool control = ((word - ones * 0x20) & ~word & highs) != 0;
    // XOR with a word of repeated quotes turns a quote byte into zero, which hasZero finds. Bytes
    // from 0x80 up are masked out by ~word in the control test, so UTF-8 text doesn't stop the
    // fast path.
    return control || hasZero(word ^ (ones * '"')) || hasZero(word ^ (ones * '\\'));
}

}  // namespace

void ThemeJSONWriter::add(Member member)
{
    member.asciiKey = std::all_of(member.key.begin(), member.key.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (members_.empty()) members_.reserve(48);
    members_.push_back(std::move(member));
}

void ThemeJSONWriter::addBool(std::string_view key, bool value) { add({.key = key, .kind = Kind::flag, .flag = value}); }

void ThemeJSONWriter::addNumber(std::string_view key, double value)
{
    add({.key = key, .kind = Kind::number, .number = value});
}

void ThemeJSONWriter::addText(std::string_view key, std::string_view text)
{
    add({.key = key, .kind = Kind::text, .text = text});
}

void ThemeJSONWriter::addNested(std::string_view key, std::function<void(std::string&)> write)
{
    add({.key = key, .kind = Kind::nested, .nested = std::move(write)});
}

void ThemeJSONWriter::write(std::string& out)
{
    const UTF16KeyLess utf16Less;
    const auto less = [&utf16Less](const Member& a, const Member& b) {
        return a.asciiKey && b.asciiKey ? a.key < b.key : utf16Less(a.key, b.key);
    };
    // The members are put in order by their places, the earlier of equal keys first.
    std::vector<std::uint32_t> order(members_.size());
    for (std::size_t index = 0; index < order.size(); ++index) order[index] = static_cast<std::uint32_t>(index);
    // Places are sorted instead of the members, which carry a std::function each. std::sort isn't
    // stable, so the comparison of a and b at the end is what puts the earlier of equal keys
    // first.
    std::sort(order.begin(), order.end(), [this, &less](std::uint32_t a, std::uint32_t b) {
        const Member& first = members_[a];
        const Member& second = members_[b];
        if (less(first, second)) return true;
        if (less(second, first)) return false;
        return a < b;
    });
    out += '{';
    const Member* previous = nullptr;
    for (const std::uint32_t index : order) {
        const Member& member = members_[index];
        // An object keeps the first of equal keys.
        if (previous && !less(*previous, member)) continue;
        if (previous) out += ',';
        // This is the last member written, not the last one seen, so in a run of three equal keys
        // the second and third are both measured against the first and skipped.
        previous = &member;
        appendQuoted(out, member.key);
        out += ':';
        switch (member.kind) {
        case Kind::flag: out += member.flag ? "true" : "false"; break;
        case Kind::number: appendNumber(out, member.number); break;
        case Kind::text: appendQuoted(out, member.text); break;
        // The callback must append exactly one JSON value, as the key and colon are already out.
        case Kind::nested: member.nested(out); break;
        }
    }
    out += '}';
}

void ThemeJSONWriter::appendQuoted(std::string& out, std::string_view text)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += '"';
    // Runs of bytes that need no escape (a picture's whole data address) go in at once.
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* run = begin;
    for (const char* at = begin; at != end; ++at) {
        // Eight bytes at a time while none of them needs an escape.
        while (end - at >= 8 && !needsEscape(at)) at += 8;
        // The skip above can land exactly on the end, where reading *at would go past the text.
        if (at == end) break;
        const auto byte = static_cast<unsigned char>(*at);
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        out.append(run, static_cast<std::size_t>(at - run));
        // The next run starts after the escaped byte, which the switch writes in its escaped form.
        run = at + 1;
        switch (byte) {
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += "\\u00";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        }
    }
    out.append(run, static_cast<std::size_t>(end - run));
    out += '"';
}

void ThemeJSONWriter::appendNumber(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Whole numbers below 1e15 fit an int64 exactly and are written without a fraction: 3.0 as 3,
    // and negative zero as 0.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        out += std::to_string(static_cast<std::int64_t>(value));
        return;
    }
    char buffer[64];
    // With no precision given, to_chars writes the fewest digits that read back as the same
    // double. That is at most 24 characters, so the buffer can't run out.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    if (scientific.front() == '-') {
        out += '-';
        scientific.remove_prefix(1);
    }
    const std::size_t exponentAt = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, exponentAt)) {
        if (c != '.') digits += c;
    }
    // 0.00025 arrives as 2.5e-04 and leaves digits = 25 and exponent = -4; atoi takes the sign and
    // the leading zero.
    const int exponent = std::atoi(std::string(scientific.substr(exponentAt + 1)).c_str());
    // value = 0.d1d2…dn × 10^(exponent + 1)
    if (exponent + 1 >= -3 && std::fabs(value) <= 18014398509481984.0) {
        if (exponent >= 0) {
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            // 1e15 has the single digit 1 and whole = 16, so fifteen zeros and .0 follow it.
            // Smaller whole numbers have already returned above, without the .0. For 1234.5 whole
            // is 4, which splits the digits into 1234 and 5.
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
                out += ".0";
            } else {
                out += digits.substr(0, whole);
                out += '.';
                out += digits.substr(whole);
            }
        } else {
            out += "0.";
            // For 0.00025 the exponent -4 gives three zeros before 25. It is also the lowest
            // exponent written plainly: 0.00001 goes on to the scientific form.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return;
    }
    out += digits.front();
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'e';
    out += exponent < 0 ? '-' : '+';
    const std::string magnitude = std::to_string(std::abs(exponent));
    // The exponent has at least two digits, so 0.00001 is written 1e-05.
    if (magnitude.size() < 2) out += '0';
    out += magnitude;
}

}  // namespace tarnel
