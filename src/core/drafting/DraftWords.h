#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the staff said, as speech recognition wrote it down or as typed, made readable by rules:
// number words as digits, spoken quote numbers and phone numbers written out, a yes or a no told.
namespace tarnel::DraftWords {

// Curly quotes, marks, hesitations, greetings and polite phrases at either end taken away;
// numbers, quote numbers, percents and dollar amounts written the usual way.
std::string cleanUtterance(std::string_view utterance);
// Runs of number words as one number each ("two hundred and five" → "205"); other words kept,
// joined by single spaces.
std::string spokenNumbers(std::string_view text);
// "cutie 12 34" → "QT-1234".
std::string spokenQuoteNumbers(std::string_view text);
// "(555) 010-2030" for ten digits; else the digits and plus signs said; else the text trimmed.
std::string spokenPhone(std::string_view text);
// A name said in lower case with capitals; one that holds a capital is kept as typed.
std::string titleCase(std::string_view name);
bool isYes(std::string_view utterance);
bool isNo(std::string_view utterance);
// The pieces of a text between runs of white space, as a split on "\\s+" gives them, empty ones left out.
std::vector<std::string> spacedWords(std::string_view text);
// The digit text of one word: digits as they stand, "zero" to "nine", "oh" for 0; else none.
std::optional<std::string> digitOf(std::string_view word);

}  // namespace tarnel::DraftWords
