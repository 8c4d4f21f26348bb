// The HTML body of a Books e-mail as an HTML parser reads it: typed markup stays text, and only
// https addresses become links.
#include "core/messages/CustomerMessages.h"
#include "support/NeededTools.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

namespace tarnel {
namespace {

// What xmllint's HTML parser gives for an XPath expression over the file.
std::string xpath(const std::filesystem::path& file, const std::string& expression)
{
    // The shell sees the expression in single quotes, so it may hold parentheses and slashes but
    // no single quote of its own.
    const std::string command = "xmllint --html --xpath '" + expression + "' '" + file.string() + "' 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    // This text equals no expected value, so the comparison fails and shows the reason.
    if (pipe == nullptr) return "<xmllint did not start>";
    std::string output;
    // fread gives 0 at the end of the output, which ends the loop; an answer longer than one chunk
    // is joined from several reads.
    std::array<char, 4096> chunk{};
    while (const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), read);
    pclose(pipe);
    // Takes off the one newline that ends the printed result, so that "1\n" compares equal to "1".
    if (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

class EmailHTMLParsedTest : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so a missing tool is reported once
    // and not as a row of wrong answers.
    void SetUp() override { ASSERT_EQ(testing::missingProgram("xmllint", "libxml2-utils"), ""); }

    std::filesystem::path written(std::string_view plain)
    {
        const auto file = folder.path() / ("body-" + std::to_string(++count) + ".html");
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // xmllint opens the file. The charset line makes the parser read the body as UTF-8.
        std::ofstream(file) << "<meta charset=\"utf-8\">" << CustomerMessages::emailHTML(plain);
        return file;
    }

    testing::TemporaryFolder folder;
    int count = 0;
};

TEST_F(EmailHTMLParsedTest, TypedMarkupStaysTextAndTheWholeAddressIsOneLink)
{
    // The ampersand is the hard part: the parser must give back a plain & in both the href and the
    // visible text.
    const auto file = written("<b>hi</b> https://example.com/x?a=1&b=2");
    EXPECT_EQ(xpath(file, "count(//b)"), "0");
    EXPECT_EQ(xpath(file, "count(//a)"), "1");
    EXPECT_EQ(xpath(file, "string(//a/@href)"), "https://example.com/x?a=1&b=2");
    EXPECT_EQ(xpath(file, "string(//a)"), "https://example.com/x?a=1&b=2");
    EXPECT_EQ(xpath(file, "string(//body)"), "<b>hi</b> https://example.com/x?a=1&b=2");
}

TEST_F(EmailHTMLParsedTest, OnlyHTTPSAddressesBecomeLinksAndLinesBreak)
{
    // The link must stop before the closing quotation mark. "\r\n" counts as one break, so with
    // the later "\n" there are two.
    const auto file =
        written("See http://plain.example and \"https://pay.example/p?q=1\".\r\nThanks, O'Neil\n<script>x</script>");
    EXPECT_EQ(xpath(file, "count(//a)"), "1");
    EXPECT_EQ(xpath(file, "string(//a/@href)"), "https://pay.example/p?q=1");
    EXPECT_EQ(xpath(file, "count(//br)"), "2");
    EXPECT_EQ(xpath(file, "count(//script)"), "0");
    // A br element has no text, so the lines join here without a space or newline between them.
    EXPECT_EQ(xpath(file, "string(//body)"),
              "See http://plain.example and \"https://pay.example/p?q=1\".Thanks, O'Neil<script>x</script>");
}

}  // namespace
}  // namespace tarnel
