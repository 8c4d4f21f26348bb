#pragma once

#include "core/assistant/ListAssistant.h"
#include "core/cabinetlist/CabinetListReview.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// How a review row came out, in the order the rows are marked.
enum class CabinetListMark { matched, check, pick, missing, picked, suggested };

// The words of the cabinet list sheet that follow from a review: marks and their counts, the
// footer's summary and button, the line menu, the split editor and the assist bar.
class CabinetListLabels {
public:
    struct MarkLook {
        std::string_view key;    // the view's colour and symbol for the mark
        std::string_view title;  // icon help and row chip
        std::string_view countLabel;
    };
    struct Count {
        CabinetListMark mark;
        int count = 0;
        std::string text;  // "3 matched"

        bool operator==(const Count&) const = default;
    };

    static CabinetListMark mark(const CabinetListReview& review, int index);
    static const MarkLook& look(CabinetListMark mark);
    // The marks that have rows, in the counts line's fixed order (suggested before picked).
    static std::vector<Count> counts(const CabinetListReview& review);

    // "1 line", "3 lines", "0 lines".
    static std::string lines(int count);
    static std::vector<std::string> summaryParts(const CabinetListEstimate& estimate);
    static std::string addTitle(const CabinetListReview& review, bool adding, bool replaceMode);
    // Empty on an empty quote, which has nothing to replace.
    static std::string replaceLabel(int quoteLines);
    static std::string ignoredLabel(int count);
    static std::string ignoredRow(const CabinetListIgnoredRow& row);
    static std::string sourceLine(const CabinetListLine& line);

    // The line menu's join entry; texts past 40 characters are cut.
    static std::string joinEntry(const CabinetListPastedRow& next);
    // The join suggestion, with the next line's whole text.
    static std::string joinSuggestion(const CabinetListPastedRow& next);
    static std::string splitSuggestion(const std::vector<std::string>& items);
    static std::string splitTitle(int lines);

    // The assistant's name inside a sentence: the demo is "the demo".
    static std::string midSentence(std::string_view name);
    static std::string askTitle(std::string_view name, int rows);
    static std::string askHelp(std::string_view name);
    static std::string askIntro(std::string_view name);
    static std::string readingLines(std::string_view name, int count);
    // The picture bar's set-up line for an assistant's name; none gives the sign-in hint.
    static std::string pictureSetup(const ListAssistant* assistant);
};

}  // namespace tarnel
