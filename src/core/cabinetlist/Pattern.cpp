/*
 * Holds the regular expressions that the cabinet list readers share, one accessor per rule. An
 * expression is compiled when its accessor is first called and then reused, and one that doesn't
 * compile ends the program. Most are written for lower-case text, so callers fold the text first;
 * countCell, separators, namesSKU, contact and greetingWords ignore case. Many patterns overlap on
 * purpose, so which one a caller tries first is part of the rule. Where a pattern has groups,
 * their numbers and order are relied on by callers.
 */
#include "core/cabinetlist/Pattern.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tarnel::cabinetlist {

namespace {

// Runs when the static of an accessor is first set up, so a broken pattern shows at its first use
// and not at program start. The name goes into the message alone.
text::Regex compiledPattern(const char* name, const char* source, bool caseInsensitive)
{
    auto regex = text::Regex::compile(source, caseInsensitive);
    if (!regex) {
        // The texts are constants: a failure is a programming error, and no rule may run without it.
        std::fprintf(stderr, "BrimmoralTarnel/CabinetList: the pattern %s does not compile.\n", name);
        std::abort();
    }
    return std::move(*regex);
}

}  // namespace

// A few patterns begin with a look-behind that the written forms lack: a match of a run such as
// "[^\s@]+@" or "\s*," that fails is otherwise tried again from every later character of the
// same run, and a hostile paste of one long run takes time growing with its square. The leftmost
// match of each starts where its run starts (or where the last match ended, "\G"), so the
// look-behind changes no result, only the work.

const text::Regex& Pattern::lineSuffix()
{
    // The lazy letters leave a final lower-case x to the third group: "B30_ABx" gives "B30", "AB"
    // and "x". With several underscores the cut is at the last one. Since the second group needs a
    // letter, the x of "B30_x" lands there.
    static const text::Regex compiled = compiledPattern("lineSuffix", R"re(^(.*)_([A-Za-z]+?)(x?)$)re", false);
    return compiled;
}

// Anchored at the start alone, so anything may follow: "w3036l" and "3db24" match, "30" and
// "crown" don't. The second form allows a single leading digit, so "12db24" is not a code.
const text::Regex& Pattern::skuToken()
{
    static const text::Regex compiled = compiledPattern("skuToken", R"re(^[a-z][a-z\-_.]*\d|^\d[a-z]{1,4}\d)re", false);
    return compiled;
}

// A word that can be a fragment of a code written with spaces: "w", "30", "w30" or "30l". "base"
// is too long for a fragment, and "w30l" is more than one.
const text::Regex& Pattern::windowToken()
{
    static const text::Regex compiled = compiledPattern("windowToken", R"re(^[a-z]{1,3}$|^\d+$|^[a-z]+\d+$|^\d+[a-z]*$)re", false);
    return compiled;
}

const text::Regex& Pattern::lettersOnly()
{
    static const text::Regex compiled = compiledPattern("lettersOnly", R"re(^[a-z]+$)re", false);
    return compiled;
}

const text::Regex& Pattern::familyCode()
{
    static const text::Regex compiled = compiledPattern("familyCode", R"re(^[a-z]{1,4}$)re", false);
    return compiled;
}

// A whole number or a decimal with digits on both sides of the dot, so "34.5" matches and "34." or
// "1/2" doesn't.
const text::Regex& Pattern::sizeToken()
{
    static const text::Regex compiled = compiledPattern("sizeToken", R"re(^\d+(?:\.\d+)?$)re", false);
    return compiled;
}

// Overlaps familyCode at three and four letters; five letters match here alone, one or two there
// alone.
const text::Regex& Pattern::aliasCode()
{
    static const text::Regex compiled = compiledPattern("aliasCode", R"re(^[a-z]{3,5}$)re", false);
    return compiled;
}

// The digit before the x keeps "box2" out. "b30x2" gives "b30" and "2", but "w30x36" fits as well,
// so a match doesn't yet prove a count.
const text::Regex& Pattern::attached()
{
    static const text::Regex compiled = compiledPattern("attached", R"re(^(.*\d)x(\d{1,3})$)re", false);
    return compiled;
}

// Cuts at the first separator, as the part before it can't contain one: "ab-b30-l" gives "b30-l".
const text::Regex& Pattern::prefixed()
{
    static const text::Regex compiled = compiledPattern("prefixed", R"re(^[a-z0-9]{1,4}[-_.](.+)$)re", false);
    return compiled;
}

// Cuts at the last separator, because the ending can't contain one: "ab-b30-l" gives "ab-b30" and
// "l".
const text::Regex& Pattern::suffixed()
{
    static const text::Regex compiled = compiledPattern("suffixed", R"re(^(.+?)[-_.]([a-z0-9]{1,5})$)re", false);
    return compiled;
}

const text::Regex& Pattern::leadingDigit()
{
    static const text::Regex compiled = compiledPattern("leadingDigit", R"re(^\d[a-z])re", false);
    return compiled;
}

// The dot is not a break, so "34.5" stays in one piece. Capitals would count as breaks, hence
// lower-case input.
const text::Regex& Pattern::nonWord()
{
    static const text::Regex compiled = compiledPattern("nonWord", R"re([^a-z0-9.]+)re", false);
    return compiled;
}

// Finds codes within a longer text. The word boundary means "3db24" is not found through its
// "db24".
const text::Regex& Pattern::skuWords()
{
    static const text::Regex compiled = compiledPattern("skuWords", R"re(\b[a-z]+\d[a-z0-9]*\b)re", false);
    return compiled;
}

// A tab, a pipe or three spaces part two cells; one or two spaces don't, as they occur inside
// descriptions. Two tabs in a row are two matches with an empty cell between them.
const text::Regex& Pattern::cells()
{
    static const text::Regex compiled = compiledPattern("cells", R"re([^\S\t]*\t[^\S\t]*|[^\S\t]{3,}|[^\S\t]*\|[^\S\t]*)re", false);
    return compiled;
}

// Leaves tabs in place, because a tab at the start of a row stands for an empty first cell.
const text::Regex& Pattern::rowEdges()
{
    static const text::Regex compiled = compiledPattern("rowEdges", R"re(^[^\S\t]+|(?<![^\S\t])[^\S\t]+$)re", false);
    return compiled;
}

const text::Regex& Pattern::tableBorder()
{
    static const text::Regex compiled = compiledPattern("tableBorder", R"re(^\||\|$)re", false);
    return compiled;
}

const text::Regex& Pattern::headerEnd()
{
    static const text::Regex compiled = compiledPattern("headerEnd", R"re((?<![:.])[:.]+$)re", false);
    return compiled;
}

// Whitespace has to follow the mark, so the minus of "-5" is not taken for a bullet. An empty
// checkbox counts too, "[x]" doesn't.
const text::Regex& Pattern::bullet()
{
    static const text::Regex compiled = compiledPattern("bullet", R"re(^(?:[-*•·▪◦‣>]+|\[\s?\])\s+)re", false);
    return compiled;
}

// The whitespace after the mark tells the list number in "1. B30" from a decimal such as "1.5".
const text::Regex& Pattern::numbering()
{
    static const text::Regex compiled = compiledPattern("numbering", R"re(^(\d{1,3})[.)]\s+)re", false);
    return compiled;
}

const text::Regex& Pattern::smallNumber()
{
    static const text::Regex compiled = compiledPattern("smallNumber", R"re(^\d{1,3}$)re", false);
    return compiled;
}

const text::Regex& Pattern::numberCell()
{
    static const text::Regex compiled = compiledPattern("numberCell", R"re(^\$?\s*\d[\d,]*(?:\.\d+)?$)re", false);
    return compiled;
}

// Any one sign is enough: a leading dollar sign, exactly two decimals at the end, or a comma with
// three digits. "34.5" is no price by this rule, "34.50" is.
const text::Regex& Pattern::priceCell()
{
    static const text::Regex compiled = compiledPattern("priceCell", R"re(^\$|\.\d\d$|,\d{3})re", false);
    return compiled;
}

// The whole cell has to be a count of up to three digits, with an optional label or unit: "qty:
// 2", "x2", "+2" and "2 pcs" all give "2". "-2" and "1250" don't match.
const text::Regex& Pattern::countCell()
{
    static const text::Regex compiled = compiledPattern("countCell", R"re(^(?:(?:qty|qnty|quantity)\s*[:#=]?\s*|x\s*)?\+?(\d{1,3})\s*(?:pcs?\.?|pieces?|ea\.?|each|units?|nos\.?|x)?$)re", true);
    return compiled;
}

const text::Regex& Pattern::wordCell()
{
    static const text::Regex compiled = compiledPattern("wordCell", R"re(^(one|single|two|pair|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)(?:\s*(?:pcs|pc|pieces|piece|ea|each|units|unit|nos))?$)re", false);
    return compiled;
}

const text::Regex& Pattern::digit()
{
    static const text::Regex compiled = compiledPattern("digit", R"re(\d)re", false);
    return compiled;
}

// Made for squashed words, so there are no spaces: "2x", "qty2", "2pcs". A bare "30" fits too,
// which is why splitCounts looks for codes over several words first.
const text::Regex& Pattern::countToken()
{
    static const text::Regex compiled = compiledPattern("countToken", R"re(^(?:x|qty)?\d{1,3}(?:x|pcs?|ea)?$)re", false);
    return compiled;
}

const text::Regex& Pattern::wordCountToken()
{
    static const text::Regex compiled = compiledPattern("wordCountToken", R"re(^(?:one|single|two|pair|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)$)re", false);
    return compiled;
}

// A comma or semicolon cuts with or without spaces, but "and", "&" and "+" need whitespace on both
// sides, so "b30+2" stays whole. "1,250" is cut too, yet its piece "1" names no code and
// splitItems then returns the text uncut.
const text::Regex& Pattern::separators()
{
    static const text::Regex compiled = compiledPattern("separators", R"re((?:\G|(?<!\s))(?:\s*[,;]\s*|\s+(?:and|&|\+)\s+))re", true);
    return compiled;
}

// Like skuToken but found anywhere in a text, so "2 x B30" passes. A code with a space, as in "B
// 30", does not.
const text::Regex& Pattern::namesSKU()
{
    static const text::Regex compiled = compiledPattern("namesSKU", R"re([a-z][a-z\-_.]*\d|\d+[a-z]{1,4}\d)re", true);
    return compiled;
}

const text::Regex& Pattern::email()
{
    static const text::Regex compiled = compiledPattern("email", R"re((?:\G|(?<![^\s@]))[^\s@]+@[^\s@]+\.[a-z]{2,})re", false);
    return compiled;
}

const text::Regex& Pattern::url()
{
    static const text::Regex compiled = compiledPattern("url", R"re(https?://|www\.)re", false);
    return compiled;
}

const text::Regex& Pattern::phone()
{
    static const text::Regex compiled = compiledPattern("phone", R"re(\(?\b\d{3}\)?[\s.-]\d{3}[\s.-]\d{4}\b)re", false);
    return compiled;
}

// Joins the email, link and phone rules so that contact details can be taken out in one go. Unlike
// url, which just spots the start of a link, it runs to the next whitespace.
const text::Regex& Pattern::contact()
{
    static const text::Regex compiled = compiledPattern("contact", R"re((?:\G|(?<![^\s@]))[^\s@]+@[^\s@]+\.[a-z]{2,}|https?://\S+|www\.\S+|\(?\b\d{3}\)?[\s.-]\d{3}[\s.-]\d{4}\b)re", true);
    return compiled;
}

// Bound to the start of the line, so "total 1,250" is a totals row while "b30 total" is not. The
// word has to end there as well.
const text::Regex& Pattern::totals()
{
    static const text::Regex compiled = compiledPattern("totals", R"re(^(?:sub\s*total|total|grand total|sales tax|tax|shipping|delivery|freight|discount|balance|deposit|amount due|price|subtotal)\b)re", false);
    return compiled;
}

const text::Regex& Pattern::greeting()
{
    static const text::Regex compiled = compiledPattern("greeting", R"re(^(?:hi|hello|hey|dear|thanks|thank you|thx|regards|best|cheers|sincerely|sent from)\b)re", false);
    return compiled;
}

// Also takes the punctuation and spaces after the greeting, so cutting the match from "Hi, 2 B30"
// leaves "2 B30". The word boundary keeps "high" from losing its start.
const text::Regex& Pattern::greetingWords()
{
    static const text::Regex compiled = compiledPattern("greetingWords", R"re(^\s*(?:hi|hello|hey|dear|thanks|thank you|thx|regards|best|cheers|sincerely)\b[\s,.!:;-]*)re", true);
    return compiled;
}

// Label, whole part and decimals are separate groups, so a text can be put back together without
// the decimals: "qty: 2.00" gives "qty: ", "2" and "00".
const text::Regex& Pattern::labeledDecimal()
{
    static const text::Regex compiled = compiledPattern("labeledDecimal", R"re((\b(?:qty|qnty|quantity|count)\s*[:=#.-]?\s*)(\d{1,3})\.(\d+))re", false);
    return compiled;
}

const text::Regex& Pattern::unitDecimal()
{
    static const text::Regex compiled = compiledPattern("unitDecimal", R"re((?<![\w.])(\d{1,3})\.(\d+)(\s*(?:pcs|pc|pieces|piece|ea|each|units|unit|nos)\b))re", false);
    return compiled;
}

// A count times a price, with the count in the first group: "2 x $450" or "2 * 450 = 900". After a
// bare x the number has to look like a price, with a thousands comma, two decimals or at least
// three digits; so "24 x 30" is left alone as a size.
const text::Regex& Pattern::timesPrice()
{
    static const text::Regex compiled = compiledPattern("timesPrice", R"re((?<![\w.])x?(\d{1,3})\s*(?:\*\s*\$?|x\s*\$|x(?=\s*(?:\d{1,3}(?:,\d{3})+|\d+\.\d\d(?!\d)|\d{3,})))\s*\d[\d,]*(?:\.\d+)?(?:\s*/?\s*(?:ea|each)\b)?(?:\s*=\s*\$?\s*\d[\d,]*(?:\.\d+)?)?(?![\w.]))re", false);
    return compiled;
}

// The price is looked at but not matched, so just the connecting word goes: "for " in "for $450".
// In "for kitchen" nothing matches.
const text::Regex& Pattern::priceConnective()
{
    static const text::Regex compiled = compiledPattern("priceConnective", R"re(\b(?:for|at|per)\s+(?=\$|(?:usd|cad)\s*\d|\d[\d,]*(?:\.\d+)?(?:\$|\s*(?:usd|cad|dollars?)\b)|\d{1,3}(?:,\d{3})+|\d+\.\d\d(?!\d)))re", false);
    return compiled;
}

// A label makes any number a price, so the dollar sign is optional here: "unit price: 450" and "@
// 12.50" match in full.
const text::Regex& Pattern::labeledPrice()
{
    static const text::Regex compiled = compiledPattern("labeledPrice", R"re((?:\b(?:unit\s+)?(?:price|rate|cost|msrp|list|total|amount|ext(?:ended)?|each|ea)\b\s*[:=]?|@)\s*\$?\s*\d[\d,]*(?:\.\d+)?(?:\s*/?\s*(?:ea|each)\b)?)re", false);
    return compiled;
}

const text::Regex& Pattern::currencyAmount()
{
    static const text::Regex compiled = compiledPattern("currencyAmount", R"re((?:\b(?:usd|cad)\s*\d[\d,]*(?:\.\d+)?|(?<![\w.])\d[\d,]*(?:\.\d+)?(?:\$|\s*(?:usd|cad|dollars?)\b))(?:\s*/?\s*(?:ea|each)\b)?)re", false);
    return compiled;
}

const text::Regex& Pattern::dollars()
{
    static const text::Regex compiled = compiledPattern("dollars", R"re(\$\s*\d[\d,]*(?:\.\d+)?(?:\s*/?\s*(?:ea|each)\b)?)re", false);
    return compiled;
}

const text::Regex& Pattern::thousands()
{
    static const text::Regex compiled = compiledPattern("thousands", R"re(\b\d{1,3}(?:,\d{3})+(?:\.\d+)?\b(?:\s*/?\s*(?:ea|each)\b)?)re", false);
    return compiled;
}

// Wants exactly two decimals and whitespace or an end on both sides, so the size "34.5" survives.
// The first group is the leading space, which a replacement has to put back to keep words apart.
const text::Regex& Pattern::cents()
{
    static const text::Regex compiled = compiledPattern("cents", R"re((^|\s)\d+\.\d\d(?:\s*/?\s*(?:ea|each)\b)?(?=\s|$))re", false);
    return compiled;
}

const text::Regex& Pattern::currencyWord()
{
    static const text::Regex compiled = compiledPattern("currencyWord", R"re(\b(?:usd|each|total)\b(?=\s*$))re", false);
    return compiled;
}

// The second digit is looked at without being matched, so it can begin the next match: "1 / 2 / 3"
// closes up in one pass.
const text::Regex& Pattern::spacedSlash()
{
    static const text::Regex compiled = compiledPattern("spacedSlash", R"re((\d)\s*/\s*(?=\d))re", false);
    return compiled;
}

// Handles halves alone: "34 1/2" and "34-1/2" give "34", while "34 1/4" doesn't match.
const text::Regex& Pattern::half()
{
    static const text::Regex compiled = compiledPattern("half", R"re((?<![\w.])(\d+)[\s-]+1/2\b)re", false);
    return compiled;
}

const text::Regex& Pattern::spaces()
{
    static const text::Regex compiled = compiledPattern("spaces", R"re(\s+)re", false);
    return compiled;
}

const text::Regex& Pattern::tokenBreaks()
{
    static const text::Regex compiled = compiledPattern("tokenBreaks", R"re([\s,;()\[\]{}|]+)re", false);
    return compiled;
}

// Strips signs from both ends of a token, so "(b30," becomes "b30". Signs inside, as in "b30-l",
// stay.
const text::Regex& Pattern::tokenEdges()
{
    static const text::Regex compiled = compiledPattern("tokenEdges", R"re(^[^a-z0-9]+|(?<![^a-z0-9])[^a-z0-9]+$)re", false);
    return compiled;
}

// The plus has to follow a space, an opening mark or the start, so "b30+2" keeps it. The first
// group holds an "x " before the sign, to be put back.
const text::Regex& Pattern::plusCount()
{
    static const text::Regex compiled = compiledPattern("plusCount", R"re((?<![^\s:=(#])((?:x\s*)?)\+(?=\d|(?:one|single|two|pair|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)\b))re", false);
    return compiled;
}

// The group includes the minus, so "-2" doesn't turn into 2. The dash in "b30-2" belongs to a code
// and is passed over, as is a number of four digits.
const text::Regex& Pattern::signedCount()
{
    static const text::Regex compiled = compiledPattern("signedCount", R"re((?<![^\s:=(#])(?:x\s*)?(-(?:\d{1,3}(?:[./]\d+)?(?!\d)|(?:one|single|two|pair|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)\b)))re", false);
    return compiled;
}

// Number words beyond the simple list, such as "twenty four", "two dozen", "thirty" or "one and a
// half". Reading the first word alone would give a wrong count.
const text::Regex& Pattern::compoundCount()
{
    static const text::Regex compiled = compiledPattern("compoundCount", R"re(\b(?:(?:one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)[\s-]+(?:and[\s-]+)?(?:a[\s-]+)?(?:one|two|three|four|five|six|seven|eight|nine|hundred|thousand|dozen|half|quarter)|thirty|forty|fifty|sixty|seventy|eighty|ninety|hundred|thousand|dozen)\b)re", false);
    return compiled;
}

// The brackets need not be of the same kind. The group can hold a fraction or decimal, as in "(1
// 1/2)" or "(2.5 pcs)", so it isn't sure to be a whole number.
const text::Regex& Pattern::bracketedCount()
{
    static const text::Regex compiled = compiledPattern("bracketedCount", R"re([(\[{]\s*(?:x\s*|(?:qty|qnty|quantity|count)\s*[:=#]?\s*)?(\d{1,3}(?:\s+\d{1,2}/\d{1,2}|\.\d+|/\d{1,3})?|one|single|two|pair|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)\s*(?:x|pcs|pc|pieces|piece|ea|each|units|unit|nos)?\.?\s*[)\]}])re", false);
    return compiled;
}

const text::Regex& Pattern::wholeZeros()
{
    static const text::Regex compiled = compiledPattern("wholeZeros", R"re(\.0+$)re", false);
    return compiled;
}

// Three forms with a group each, one of which is set: "qty 2.5", "1/2 pcs" and "2.5x".
const text::Regex& Pattern::fractionCount()
{
    static const text::Regex compiled = compiledPattern("fractionCount", R"re(\b(?:qty|qnty|quantity|count)\s*[:=#.-]?\s*(\d{1,3}(?:\.\d+|/\d{1,3}))|(?<![\w./])(\d{1,3}(?:\.\d+|/\d{1,3}))\s*(?:pcs|pc|pieces|piece|ea|each|units|unit|nos)\b|(?<![\w./])(\d{1,3}(?:\.\d+|/\d{1,3}))x(?=\s|$))re", false);
    return compiled;
}

// Needs two or three digits, so "45 each" matches and "2 each" doesn't.
const text::Regex& Pattern::eachCount()
{
    static const text::Regex compiled = compiledPattern("eachCount", R"re((?<![\w.])(\d{2,3})\s*(?:ea|each)\b)re", false);
    return compiled;
}

const text::Regex& Pattern::wordCount()
{
    static const text::Regex compiled = compiledPattern("wordCount", R"re(\b(?:qty|qnty|quantity|count)\s*[:=#.-]?\s*(one|single|two|pair|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)\b|\b(one|single|two|pair|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)\s*(?:pcs|pc|pieces|piece|ea|each|units|unit|nos)\b)re", false);
    return compiled;
}

const text::Regex& Pattern::trailingWordCount()
{
    static const text::Regex compiled = compiledPattern("trailingWordCount", R"re(\s(?:[-:=]\s*)?(one|single|two|pair|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)$)re", false);
    return compiled;
}

// The x or star must stand apart from the word before it, so "24x30" has no match. "24 x 30" does
// contain one, so a caller has to rule out sizes itself.
const text::Regex& Pattern::times()
{
    static const text::Regex compiled = compiledPattern("times", R"re((^|\s)[x*]\s*(\d{1,3})(?=\s|$))re", false);
    return compiled;
}

const text::Regex& Pattern::measured()
{
    static const text::Regex compiled = compiledPattern("measured", R"re(^[\d.]+(?:"|in|inch|'')?$)re", false);
    return compiled;
}

const text::Regex& Pattern::wordBreaks()
{
    static const text::Regex compiled = compiledPattern("wordBreaks", R"re([\s,;]+)re", false);
    return compiled;
}

const text::Regex& Pattern::columnNumber()
{
    static const text::Regex compiled = compiledPattern("columnNumber", R"re(^\d{1,5}$)re", false);
    return compiled;
}

const text::Regex& Pattern::decimal()
{
    static const text::Regex compiled = compiledPattern("decimal", R"re(^\d+\.\d+$)re", false);
    return compiled;
}

const text::Regex& Pattern::twoOrThreeDigits()
{
    static const text::Regex compiled = compiledPattern("twoOrThreeDigits", R"re(^\d{2,3}$)re", false);
    return compiled;
}

const text::Regex& Pattern::danglingTimes()
{
    static const text::Regex compiled = compiledPattern("danglingTimes", R"re((?:^|\s)(\d{1,3})\s*[x*]$)re", false);
    return compiled;
}

const text::Regex& Pattern::letter()
{
    static const text::Regex compiled = compiledPattern("letter", R"re([a-z])re", false);
    return compiled;
}

// A letter has to come next: "2 x base" is a count, while "2 x 30" could be a size.
const text::Regex& Pattern::leadingTimes()
{
    static const text::Regex compiled = compiledPattern("leadingTimes", R"re(^(\d{1,3})\s*x\s+(?=[a-z]))re", false);
    return compiled;
}

// The optional "a" in front lets "a pair of fillers" give "pair". In "a filler" the article itself
// is the count word.
const text::Regex& Pattern::countWord()
{
    static const text::Regex compiled = compiledPattern("countWord", R"re(^(?:a\s+)?(a|an|one|single|two|pair|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)(?:\s+of)?\s+(?=[a-z]))re", false);
    return compiled;
}

// After a dot whitespace is required, so "2. b30" yields 2 and "2.5 b30" isn't split inside the
// number. Other marks may touch both sides, as in "2-b30".
const text::Regex& Pattern::leading()
{
    static const text::Regex compiled = compiledPattern("leading", R"re(^(\d{1,3})(?:\s*[-:)]\s*|\.\s+|\s+)(?=\S))re", false);
    return compiled;
}

// Meant for the text right after a number: a unit, "x 30" or "drawer" there shows that the number
// measures or describes something and is no count.
const text::Regex& Pattern::sized()
{
    static const text::Regex compiled = compiledPattern("sized", R"re(^(?:"|''|in\b|inch|-inch|w\b|wide|h\b|tall|high|x\s*\d|-?\s?(?:drawers?|doors?|dr)\b))re", false);
    return compiled;
}

const text::Regex& Pattern::trailingDecimal()
{
    static const text::Regex compiled = compiledPattern("trailingDecimal", R"re(\s(?:[-:=x*]\s*)?(\d{1,3}(?:\.\d+|/\d{1,3}))$)re", false);
    return compiled;
}

// The whitespace in front keeps the digits of a final "b30" from matching, while "b30 - 2" gives
// "2". Up to five digits fit, so the value may well be a price.
const text::Regex& Pattern::trailing()
{
    static const text::Regex compiled = compiledPattern("trailing", R"re(\s[-:=@]?\s*(\d{1,5})$)re", false);
    return compiled;
}

const text::Regex& Pattern::inches()
{
    static const text::Regex compiled = compiledPattern("inches", R"re(^(?:"|in\b|inch))re", false);
    return compiled;
}

const text::Regex& Pattern::skuFragment()
{
    static const text::Regex compiled = compiledPattern("skuFragment", R"re(^[a-z]+\d+$)re", false);
    return compiled;
}

// Takes numbers of four digits or more, or with thousands commas, that are labeled (first group)
// or followed by a unit (second group): "qty 1,250" and "1250 pcs". readItems raises a doubt for
// them instead of using them as counts.
const text::Regex& Pattern::largeCount()
{
    static const text::Regex compiled = compiledPattern("largeCount", R"re(\b(?:qty|qnty|quantity|count)\s*[:=#.-]?\s*(\d{1,3}(?:,\d{3})+(?:\.\d+)?|\d{4,}(?:\.\d+)?)(?![\d,])|(?<![\w.,$])(\d{1,3}(?:,\d{3})+(?:\.\d+)?|\d{4,}(?:\.\d+)?)\s*(?:pcs|pc|pieces|piece|ea|each|units|unit|nos)\b)re", false);
    return compiled;
}

const text::Regex& Pattern::pricedUnit()
{
    static const text::Regex compiled = compiledPattern("pricedUnit", R"re((?<![\d.,])(\d{1,3}(?:,\d{3})*\.\d+)\s*(?:pcs|pc|pieces|piece|units|unit|nos)\b)re", false);
    return compiled;
}

// The unit is required and the number can't start inside a word, so `30"` and "24 deep" match
// while the digits of "w30" don't. looseNumber removes these matches before it looks for a count.
const text::Regex& Pattern::size()
{
    static const text::Regex compiled = compiledPattern("size", R"re((?<![\w.])\d+(?:\.\d+)?\s*(?:"|''|'|-?inch(?:es)?\b|in\b|ft\b|feet\b|foot\b|w\b|wide\b|h\b|high\b|tall\b|d\b|deep\b|mm\b|cm\b))re", false);
    return compiled;
}

const text::Regex& Pattern::digits()
{
    static const text::Regex compiled = compiledPattern("digits", R"re(\d+)re", false);
    return compiled;
}

const text::Regex& Pattern::looseWord()
{
    static const text::Regex compiled = compiledPattern("looseWord", R"re(^(?:one|two|pair|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty|dozen)$)re", false);
    return compiled;
}

const text::Regex& Pattern::feature()
{
    static const text::Regex compiled = compiledPattern("feature", R"re(^(?:doors?|drawers?|dr|shelf|shelves|bowls?|tiers?|ways?|hinges?|glass|lites?|panels?|piece|pieces)$)re", false);
    return compiled;
}

const text::Regex& Pattern::looseNumber()
{
    static const text::Regex compiled = compiledPattern("looseNumber", R"re(^(?:\d{1,3}|\d+\.\d+|\d+/\d+)$)re", false);
    return compiled;
}

const text::Regex& Pattern::wholeNumber()
{
    static const text::Regex compiled = compiledPattern("wholeNumber", R"re(^\d+$)re", false);
    return compiled;
}

// A single such word marks the text as a sentence. readItems then doesn't report it as a missing
// item on the strength of its digits alone.
const text::Regex& Pattern::prose()
{
    static const text::Regex compiled = compiledPattern("prose", R"re(\b(?:is|are|was|were|we|our|my|i|you|your|about|would|like|need|want|have|has|will|can|could)\b)re", false);
    return compiled;
}

// Just the number is required; unit and marker are groups that may be unset. `30"w x 34.5"h` gives
// two matches, each with all three groups, while "w3036" gives the bare number 3036.
const text::Regex& Pattern::dims()
{
    static const text::Regex compiled = compiledPattern("dims", R"re((\d+(?:\.\d+)?)\s*("|''|-?\s?inch(?:es)?\b|in\b|'|ft\b|feet\b|foot\b)?\s*(w\b|wide\b|width\b|h\b|high\b|tall\b|height\b|d\b|deep\b|depth\b)?)re", false);
    return compiled;
}

// The first letter is enough for the words that dims captures, since "w", "wide" and "width" share
// it. Heights need "tall" as a second form.
const text::Regex& Pattern::widthMarker()
{
    static const text::Regex compiled = compiledPattern("widthMarker", R"re(^w)re", false);
    return compiled;
}

const text::Regex& Pattern::heightMarker()
{
    static const text::Regex compiled = compiledPattern("heightMarker", R"re(^(?:h|tall))re", false);
    return compiled;
}

const text::Regex& Pattern::depthMarker()
{
    static const text::Regex compiled = compiledPattern("depthMarker", R"re(^d)re", false);
    return compiled;
}

// For the text in front of a number: a "w" standing alone at its end marks the number as a width.
// The "w" that ends a longer word doesn't count.
const text::Regex& Pattern::widthBefore()
{
    static const text::Regex compiled = compiledPattern("widthBefore", R"re((?:^|\s)w$)re", false);
    return compiled;
}

const text::Regex& Pattern::heightBefore()
{
    static const text::Regex compiled = compiledPattern("heightBefore", R"re((?:^|\s)h$)re", false);
    return compiled;
}

const text::Regex& Pattern::depthBefore()
{
    static const text::Regex compiled = compiledPattern("depthBefore", R"re((?:^|\s)d$)re", false);
    return compiled;
}

// Takes one digit or a word up to six, so "3 drawer" and "two-door" match and "13 drawer" doesn't.
const text::Regex& Pattern::drawerCount()
{
    static const text::Regex compiled = compiledPattern("drawerCount", R"re(\b(?:\d|one|two|three|four|five|six)\s*-?\s*(?:drawers?|doors?)\b)re", false);
    return compiled;
}

const text::Regex& Pattern::assemblyWords()
{
    static const text::Regex compiled = compiledPattern("assemblyWords", R"re(\b(?:un|pre-?)?assembled\b|\brta\b)re", false);
    return compiled;
}

const text::Regex& Pattern::startsWithDigit()
{
    static const text::Regex compiled = compiledPattern("startsWithDigit", R"re(^\d)re", false);
    return compiled;
}

// assembledWord also matches inside "not assembled", so this one has to be considered before that
// word is taken as a yes.
const text::Regex& Pattern::negatedAssembled()
{
    static const text::Regex compiled = compiledPattern("negatedAssembled", R"re(\bnot\s+(?:pre-?)?assembled\b)re", false);
    return compiled;
}

// Neither a letter nor a hyphen may stand before the word, which keeps out "unassembled" and
// "un-assembled". "pre-assembled" still matches through its optional prefix.
const text::Regex& Pattern::assembledWord()
{
    static const text::Regex compiled = compiledPattern("assembledWord", R"re((?:^|[^a-z-])(?:pre-?)?assembled\b)re", false);
    return compiled;
}

const text::Regex& Pattern::rtaWord()
{
    static const text::Regex compiled = compiledPattern("rtaWord", R"re(\b(?:unassembled|rta|ready[- ]to[- ]assemble|flat[- ]?pack(?:ed)?|knock[- ]?down)\b)re", false);
    return compiled;
}

// Each form has the count in its first group, so a caller can treat them alike: "qty 2", "2 pcs"
// and "2x". The guards around the digits stop part of a larger number from matching: "qty 2.5" and
// "qty 1250" give nothing, nor does the 5 of "2.5 pcs".
const std::vector<text::Regex>& Pattern::quantities()
{
    static const std::vector<text::Regex> compiled{
        compiledPattern("quantities", R"re(\b(?:qty|qnty|quantity|count)\s*[:=#.-]?\s*(\d{1,3})(?![./]?\d))re", false),
        compiledPattern("quantities", R"re((?<![\w./])(\d{1,3})\s*(?:pcs|pc|pieces|piece|ea|each|units|unit|nos)\b)re", false),
        compiledPattern("quantities", R"re((?<![\w./])(\d{1,3})x(?=\s|$))re", false),
    };
    return compiled;
}

}  // namespace tarnel::cabinetlist
