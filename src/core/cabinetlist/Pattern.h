/*
 * Gives the list parsing code its regular expressions by name, through static functions that
 * return const references. The struct holds no data members and serves as a scope. Callers search,
 * replace or split with the result and read capture groups by number, so the groups are as much a
 * contract as the matched text: the quantity rules take the count from a fixed group and drop the
 * matched range. Moving a group, or letting a match take in more text, therefore changes both the
 * count and the words left over.
 */
#pragma once

#include "core/common/Text.h"

#include <vector>

namespace tarnel::cabinetlist {

// The list engine's named regular expressions (ICU syntax). Each is compiled on its first use and
// shared for the life of the program; one that does not compile stops the program.
struct Pattern {
    static const text::Regex& lineSuffix();
    static const text::Regex& skuToken();
    static const text::Regex& windowToken();
    static const text::Regex& lettersOnly();
    static const text::Regex& familyCode();
    static const text::Regex& sizeToken();
    static const text::Regex& aliasCode();
    static const text::Regex& attached();
    static const text::Regex& prefixed();
    static const text::Regex& suffixed();
    static const text::Regex& leadingDigit();
    static const text::Regex& nonWord();
    static const text::Regex& skuWords();
    static const text::Regex& cells();
    static const text::Regex& rowEdges();
    static const text::Regex& tableBorder();
    static const text::Regex& headerEnd();
    static const text::Regex& bullet();
    static const text::Regex& numbering();
    static const text::Regex& smallNumber();
    static const text::Regex& numberCell();
    static const text::Regex& priceCell();
    static const text::Regex& countCell();
    static const text::Regex& wordCell();
    static const text::Regex& digit();
    static const text::Regex& countToken();
    static const text::Regex& wordCountToken();
    static const text::Regex& separators();
    static const text::Regex& namesSKU();
    static const text::Regex& email();
    static const text::Regex& url();
    static const text::Regex& phone();
    static const text::Regex& contact();
    static const text::Regex& totals();
    static const text::Regex& greeting();
    static const text::Regex& greetingWords();
    static const text::Regex& labeledDecimal();
    static const text::Regex& unitDecimal();
    static const text::Regex& timesPrice();
    static const text::Regex& priceConnective();
    static const text::Regex& labeledPrice();
    static const text::Regex& currencyAmount();
    static const text::Regex& dollars();
    static const text::Regex& thousands();
    static const text::Regex& cents();
    static const text::Regex& currencyWord();
    static const text::Regex& spacedSlash();
    static const text::Regex& half();
    static const text::Regex& spaces();
    static const text::Regex& tokenBreaks();
    static const text::Regex& tokenEdges();
    // Group 1 replaces the whole match through "$1", so it must hold all the matched text that is
    // to survive.
    static const text::Regex& plusCount();
    static const text::Regex& signedCount();
    static const text::Regex& compoundCount();
    static const text::Regex& bracketedCount();
    static const text::Regex& wholeZeros();
    // The caller takes the first group that took part, so alternatives can have groups of their
    // own.
    static const text::Regex& fractionCount();
    static const text::Regex& eachCount();
    static const text::Regex& wordCount();
    static const text::Regex& trailingWordCount();
    // Group 1 must begin where the match begins, since its size is added to the match's location
    // to find where the item text ends. Group 2 is the count.
    static const text::Regex& times();
    static const text::Regex& measured();
    static const text::Regex& wordBreaks();
    // Tested against single words from the end of the line backwards; the first word it misses
    // ends the run of number columns.
    static const text::Regex& columnNumber();
    static const text::Regex& decimal();
    static const text::Regex& twoOrThreeDigits();
    static const text::Regex& danglingTimes();
    static const text::Regex& letter();
    // The caller keeps just the text after the match, so a match has to start at the beginning of
    // the line, or the words before it are lost.
    static const text::Regex& leadingTimes();
    static const text::Regex& countWord();
    static const text::Regex& leading();
    static const text::Regex& sized();
    static const text::Regex& trailingDecimal();
    static const text::Regex& trailing();
    static const text::Regex& inches();
    // Finding it in the last word, when that word is not a code itself, is enough to treat a
    // following number of two or more characters as part of a code.
    static const text::Regex& skuFragment();
    static const text::Regex& largeCount();
    static const text::Regex& pricedUnit();
    static const text::Regex& size();
    static const text::Regex& digits();
    static const text::Regex& looseWord();
    static const text::Regex& feature();
    static const text::Regex& looseNumber();
    static const text::Regex& wholeNumber();
    static const text::Regex& prose();
    static const text::Regex& dims();
    static const text::Regex& widthMarker();
    static const text::Regex& heightMarker();
    static const text::Regex& depthMarker();
    static const text::Regex& widthBefore();
    static const text::Regex& heightBefore();
    static const text::Regex& depthBefore();
    static const text::Regex& drawerCount();
    static const text::Regex& assemblyWords();
    static const text::Regex& startsWithDigit();
    static const text::Regex& negatedAssembled();
    static const text::Regex& assembledWord();
    static const text::Regex& rtaWord();
    // A labeled count, a count before a unit word, a count with a trailing "x", tried in this order.
    static const std::vector<text::Regex>& quantities();
};

}  // namespace tarnel::cabinetlist
