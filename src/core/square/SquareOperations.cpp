/*
 * Makes and checks the operation keys of Square writes, builds the body members that carry them,
 * and sorts failures by their code. A key from newKey goes out through body, and same compares
 * keys without regard to case. Failures arrive as exception pointers: code draws the code out of
 * two exception types, while isDraining and isUndoStarting share declined503, which also demands a
 * declined 503.
 */
#include "core/square/SquareOperations.h"

#include "core/common/Text.h"
#include "core/common/Uuid.h"
#include "core/planwright/PlanwrightError.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace tarnel::SquareOperations {

namespace {

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Changes only A to Z, whatever the locale, which is enough for hexadecimal digits.
std::string asciiLowercased(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

// Gives what read returns for a PlanwrightError and a value-initialized result, false for a bool,
// for a null pointer or any other exception. The null test is needed because rethrowing a null
// pointer is undefined.
template <class Read>
auto readError(const std::exception_ptr& error, Read read) -> decltype(read(std::declval<const PlanwrightError&>()))
{
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const PlanwrightError& planwright) {
        return read(planwright);
    } catch (...) {
        return {};
    }
}

bool declined503(const std::exception_ptr& error, std::string_view code)
{
    return readError(error, [code](const PlanwrightError& planwright) {
        return planwright.errorCase() == PlanwrightError::Case::declined && planwright.status() == 503 &&
               planwright.code() == code;
    });
}

}  // namespace

std::string newKey() { return asciiLowercased(randomUUIDText()); }

Json body(const std::optional<SquareOperationFields>& fields)
{
    Json object = Json::object();
    if (!fields) return object;
    object["operationKey"] = fields->key;
    if (fields->expected && !fields->expected->isEmpty()) object["expected"] = fields->expected->json();
    return object;
}

std::optional<SquareOperationEcho> echo(const Json& answer) { return SquareOperationEcho::of(answer); }

bool isKey(std::string_view text)
{
    if (text.size() != 36) return false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // The dashes of the 8-4-4-4-12 form fall at 8, 13, 18 and 23, counted from 0. The version
        // digit is not looked at, so UUIDs of other versions pass too.
        const bool dash = index == 8 || index == 13 || index == 18 || index == 23;
        if (dash ? text[index] != '-' : !isHex(text[index])) return false;
    }
    return true;
}

bool same(std::string_view a, std::string_view b) { return text::lowercased(a) == text::lowercased(b); }

std::string code(const std::exception_ptr& error)
{
    if (!error) return {};
    try {
        // Rethrowing is how the stored exception's type is found; the last handler keeps anything
        // else from escaping.
        std::rethrow_exception(error);
    } catch (const SquareWriteRefusal& refusal) {
        return refusal.code();
    } catch (const PlanwrightError& planwright) {
        return planwright.code();
    } catch (...) {
        return {};
    }
}

bool isDraining(const std::exception_ptr& error) { return declined503(error, draining); }

bool isUndoStarting(const std::exception_ptr& error) { return declined503(error, undoStarting); }

}  // namespace tarnel::SquareOperations
