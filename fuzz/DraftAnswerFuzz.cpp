// Drafting answers of the AI: unreadable with its sentence, or an answer whose JSON form reads
// back to the same form and writes as JSON.
#include "FuzzCheck.h"

#include "core/common/Json.h"
#include "core/common/TarnelError.h"
#include "core/drafting/DraftAnswer.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using tarnel::fuzz::require;
    tarnel::DraftAnswer answer;
    try {
        answer = tarnel::drafting::parseAnswer(tarnel::fuzz::text(data, size));
    } catch (const tarnel::TarnelError& error) {
        require(std::string(error.what()) == "The drafted answer wasn't readable. Try again.", "unreadable sentence");
        return 0;
    }
    const tarnel::Json form = answer.json();
    const auto again = tarnel::DraftAnswer::read(form);
    require(again.has_value(), "the written form reads back");
    require(again->json() == form, "the written form is stable");
    require(tarnel::parseJson(tarnel::writeJson(form)).has_value(), "the written form is JSON");
    return 0;
}
