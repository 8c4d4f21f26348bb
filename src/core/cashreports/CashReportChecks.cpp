/*
 * Checks what was typed into a report and returns a sentence for each faulty field under that
 * field's path, with helpers that convert dates and match paths. An empty field is never a problem
 * here: the checks judge the form of what is present, not whether the details are complete.
 * problems walks the persons, the parties and the transaction, and hands TINs, addresses and
 * documents to shared checks. A date of birth is judged by dobForSending itself, so a date passes
 * exactly when it can be written for the wire. marks and normalizedPath work on the same dotted
 * paths.
 */
#include "core/cashreports/CashReportChecks.h"

#include "core/common/Text.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

namespace tarnel::CashReport {

namespace {

// Shown for every refused date, including a well-formed one that lies in the future or before
// 1900.
constexpr std::string_view dobSentence = "Enter the date of birth as MM/DD/YYYY.";
constexpr std::string_view zipSentence = "A ZIP code is 5 or 9 digits.";
// The 9 is repeated as a plain number in checkAddress, so the two must change together.
constexpr std::string_view postalSentence = "Up to 9 characters.";
constexpr std::string_view lettersAndDigits = "Letters and digits only.";

bool isASCIIDigit(char c) { return c >= '0' && c <= '9'; }
bool isASCIILetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string lengthSentence(std::size_t limit) { return "Up to " + std::to_string(limit) + " characters."; }

// Writes the length sentence under `key` when the trimmed text is longer than `limit`.
void checkLength(Problems& found, const std::string& key, std::string_view text, std::size_t limit)
{
    // A text of exactly `limit` characters passes.
    if (Limit::length(text) > limit) found.emplace(key, lengthSentence(limit));
}

// Empty pieces are dropped, so "05//01/1990" splits like "05/01/1990". The pieces are views into
// `text`, which must outlive them.
std::vector<std::string_view> pieces(std::string_view text, char separator)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no separator left, the end becomes the text's size and the next start lies past it,
        // which ends the loop.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// A whole number with an optional sign; 0 for anything else (which every check below rejects).
int wholeNumber(std::string_view piece)
{
    bool negative = false;
    if (!piece.empty() && (piece.front() == '+' || piece.front() == '-')) {
        negative = piece.front() == '-';
        piece.remove_prefix(1);
    }
    if (piece.empty()) return 0;
    long long value = 0;
    for (const char c : piece) {
        if (!isASCIIDigit(c)) return 0;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the long long cannot overflow however long the piece is.
        if (value > std::numeric_limits<int>::max()) return 0;
    }
    return static_cast<int>(negative ? -value : value);
}

void checkTin(Problems& found, const Tin& tin, const std::string& at)
{
    if (!hasNumber(tin.kind)) return;
    // Hyphens and spaces are taken out before counting, so "12-3456789" passes as nine digits.
    const std::string value = stripped(text::trimmed(tin.value));
    if (value.empty()) return;
    if (value.size() == 9 && std::all_of(value.begin(), value.end(), isASCIIDigit)) return;
    found.emplace(path(at, "value"), "A " + std::string(title(tin.kind)) + " is 9 digits.");
}

void checkAddress(Problems& found, const Address& address, const std::string& at)
{
    const std::string zip = stripped(text::trimmed(address.zip));
    if (zip.empty()) return;
    // A US code is counted without its hyphen, so "12345-6789" passes with 9 digits. Elsewhere any
    // characters will do up to nine: "K1A 0B1" counts as 6.
    if (address.isUS()) {
        const bool digitsOnly = std::all_of(zip.begin(), zip.end(), isASCIIDigit);
        if (!digitsOnly || (zip.size() != 5 && zip.size() != 9)) found.emplace(path(at, "zip"), zipSentence);
    } else if (text::graphemeCount(zip) > 9) {
        found.emplace(path(at, "zip"), postalSentence);
    }
}

void checkDocument(Problems& found, const IDDocument& document, const std::string& at)
{
    const std::string number = stripped(text::trimmed(document.number));
    // Length is tested first, so a number that is too long gets the length sentence and its
    // characters are not looked at. The limit applies after stripping, and an empty number passes
    // both tests. Accented letters fail the character test, because their bytes lie outside the
    // ASCII ranges.
    if (text::graphemeCount(number) <= Limit::idNumber) {
        if (!std::all_of(number.begin(), number.end(), [](char c) { return isASCIIDigit(c) || isASCIILetter(c); }))
            found.emplace(path(at, "number"), lettersAndDigits);
    } else {
        found.emplace(path(at, "number"), "Up to " + std::to_string(Limit::idNumber) + " letters and digits.");
    }
    checkLength(found, path(at, "issuer"), document.issuer, Limit::name);
    checkLength(found, path(at, "other"), document.other, Limit::name);
}

}  // namespace

Problems problems(const Details& details, Date today)
{
    Problems found;
    for (std::size_t i = 0; i < details.persons.size(); ++i) {
        const Person& person = details.persons[i];
        const std::string p = path("persons", i);
        checkLength(found, path(p, "lastName"), person.lastName, Limit::name);
        checkLength(found, path(p, "firstName"), person.firstName, Limit::name);
        checkLength(found, path(p, "middleInitial"), person.middleInitial, Limit::middleInitial);
        checkLength(found, path(p, "occupation"), person.occupation, Limit::occupation);
        // Only the presence of a result counts. An empty date gives an empty string, which is
        // still a result, so it raises no problem.
        if (!dobForSending(person.dob, today)) found.emplace(path(p, "dob"), dobSentence);
        checkTin(found, person.tin, path(p, "tin"));
        checkAddress(found, person.address, path(p, "address"));
        checkDocument(found, person.id, path(p, "id"));
    }
    for (std::size_t j = 0; j < details.onBehalf.size(); ++j) {
        const OnBehalf& party = details.onBehalf[j];
        const std::string q = path("onBehalf", j);
        // Only the names that belong to the party's kind are checked; text left in the other
        // kind's fields raises no problem.
        if (party.kind == PartyKind::organization) {
            checkLength(found, path(q, "organization"), party.organization, Limit::name);
            checkLength(found, path(q, "dba"), party.dba, Limit::name);
        } else {
            checkLength(found, path(q, "lastName"), party.lastName, Limit::name);
            checkLength(found, path(q, "firstName"), party.firstName, Limit::name);
            checkLength(found, path(q, "middleInitial"), party.middleInitial, Limit::middleInitial);
        }
        checkLength(found, path(q, "occupation"), party.occupation, Limit::occupation);
        checkTin(found, party.tin, path(q, "tin"));
        checkAddress(found, party.address, path(q, "address"));
        // The document is used for this TIN kind alone, so for other kinds its contents are not
        // held against the party.
        if (party.tin.kind == TinKind::noneAlien) checkDocument(found, party.alienID, path(q, "alienId"));
    }
    const Transaction& transaction = details.transaction;
    // Zero passes; only a negative amount is refused.
    if (transaction.hundreds.isNegative()) found.emplace("transaction.hundreds", "Enter the amount in $100 bills, or 0.");
    if (transaction.foreign && transaction.foreign->amount.isNegative())
        found.emplace("transaction.foreign.amount", "Enter the foreign currency amount.");
    checkLength(found, "transaction.description", transaction.description, Limit::description);
    checkLength(found, "comments", details.comments, Limit::comments);
    return found;
}

std::string normalizedPath(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        // An opening bracket becomes a dot and a closing one vanishes: "persons[0].dob" turns into
        // "persons.0.dob", the dotted form that marks compares.
        if (c == '[') out.push_back('.');
        else if (c != ']') out.push_back(c);
    }
    return text::trimmed(out);
}

bool marks(const std::set<std::string, std::less<>>& marked, std::string_view path)
{
    // `inner` lies inside `outer` when it starts with `outer` and a dot.
    const auto within = [](std::string_view inner, std::string_view outer) {
        // The dot keeps whole path parts apart, so "persons.10" does not count as inside
        // "persons.1". The size test comes first so that the index is in range.
        return inner.size() > outer.size() && inner.starts_with(outer) && inner[outer.size()] == '.';
    };
    if (marked.contains(path)) return true;
    // Marks inside the path sort together from the path and a dot on.
    const auto from = marked.lower_bound(std::string(path) + ".");
    // Looking at one element is enough: if any mark starts with the path and a dot, the first one
    // at or after that text does. A mark on "persons.0.dob" thus marks "persons.0".
    if (from != marked.end() && within(*from, path)) return true;
    // Tries each enclosing path from the outermost in: for "persons.0.dob" these are "persons" and
    // "persons.0". A mark on a whole record therefore marks its fields too.
    for (std::size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', dot + 1))
        if (marked.contains(path.substr(0, dot))) return true;
    return false;
}

std::string stripped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != '-' && c != ' ') out.push_back(c);
    return out;
}

std::string digits(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (isASCIIDigit(c)) out.push_back(c);
    return out;
}

bool isDay(std::string_view text)
{
    // Compiled once, on the first call. The pattern tests the shape only, so "2024-13-45" passes;
    // should it fail to compile, every text is refused.
    static const auto pattern = text::Regex::compile("^\\d{4}-\\d{2}-\\d{2}$");
    return pattern && pattern->matchesWholly(text);
}

std::string dobForEditing(std::string_view dob)
{
    // Kept in a named string because the pieces are views into it.
    const std::string trimmed = text::trimmed(dob);
    const auto parts = pieces(trimmed, '-');
    // Only the lengths are tested: "1990-05-01" becomes "05/01/1990". Anything else goes back as
    // it came, untrimmed, so half-typed text is not lost.
    if (parts.size() == 3 && parts[0].size() == 4 && parts[1].size() == 2 && parts[2].size() == 2)
        return std::string(parts[1]) + "/" + std::string(parts[2]) + "/" + std::string(parts[0]);
    return std::string(dob);
}

std::optional<std::string> dobForSending(std::string_view typed, Date today)
{
    const std::string trimmed = text::trimmed(typed);
    // Empty means no date was given and returns an empty string; nullopt is kept for text that
    // cannot be sent.
    if (trimmed.empty()) return std::string();
    int year = 0;
    int month = 0;
    int day = 0;
    // Dashes are read year first and slashes month first, and both need a four-digit year.
    // "5/1/1990" is read, while "05-01-1990" and "5/1/90" match no form and are refused. Eight
    // bare digits are month, day, year: "05011990".
    if (const auto dashed = pieces(trimmed, '-'); dashed.size() == 3 && dashed[0].size() == 4) {
        year = wholeNumber(dashed[0]);
        month = wholeNumber(dashed[1]);
        day = wholeNumber(dashed[2]);
    } else if (const auto slashed = pieces(trimmed, '/'); slashed.size() == 3 && slashed[2].size() == 4) {
        month = wholeNumber(slashed[0]);
        day = wholeNumber(slashed[1]);
        year = wholeNumber(slashed[2]);
    } else if (trimmed.size() == 8 && std::all_of(trimmed.begin(), trimmed.end(), isASCIIDigit)) {
        const std::string_view all = trimmed;
        month = wholeNumber(all.substr(0, 2));
        day = wholeNumber(all.substr(2, 2));
        year = wholeNumber(all.substr(4, 4));
    } else {
        return std::nullopt;
    }
    // Also turns away the 0 that wholeNumber gives for a year it cannot read.
    if (year < 1900) return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes ownership of the time zone, so it must not be deleted here.
    icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone("America/New_York"), status);
    if (U_FAILURE(status)) return std::nullopt;
    // Drops the current time the calendar starts with, so the date set next means midnight in New
    // York.
    calendar.clear();
    // ICU counts months from 0. Its calendar is lenient and rolls impossible days over instead of
    // failing: 02/30/2023 becomes March 2, and comparing month and day below catches that. A month
    // or day of 0 is caught the same way.
    calendar.set(year, month - 1, day);
    const UDate start = calendar.getTime(status);
    const int builtMonth = calendar.get(UCAL_MONTH, status) + 1;
    const int builtDay = calendar.get(UCAL_DATE, status);
    // One test of the status covers the three calls above, since ICU functions do nothing once it
    // holds a failure.
    if (U_FAILURE(status) || builtMonth != month || builtDay != day) return std::nullopt;
    // ICU gives milliseconds, hence the division. A date whose New York midnight is later than
    // `today` is refused.
    if (Date::fromUnixSeconds(start / 1000.0) > today) return std::nullopt;

    char written[40];  // room for any three numbers, so the optimizer sees no truncation
    // The zeros are padded in here, so "5/1/1990" leaves as "1990-05-01".
    std::snprintf(written, sizeof written, "%04d-%02d-%02d", year, month, day);
    return std::string(written);
}

}  // namespace tarnel::CashReport
