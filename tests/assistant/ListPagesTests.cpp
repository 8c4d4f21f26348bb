/*
 * Checks reading a cabinet list from a PDF page by page. White pages are sorted out first by
 * isBlank(), then ListPages::read() sends each remaining page picture to the assistant in turn and
 * merges the lines and notes into one reading. A scripted assistant plays back prepared answers
 * and records the requests, which shows what was sent and when the reading stopped. A page that
 * fails ends the reading but keeps the earlier lines, while an abandoned or cancelled reading
 * returns nothing. summary() then words the result from both the reading and the PDF, since the
 * blank pages and the page count are held in the PDF.
 */
#include "ScriptedAssistant.h"
#include "TestCatalog.h"

#include "core/assistant/ListPages.h"
#include "core/common/Base64.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using testing::listItems;
using testing::ScriptedAssistant;

constexpr int pageWidth = 1568;
constexpr int pageHeight = 1000;

// A white page bitmap with `ink` black pixels, RGB and a padding byte per pixel.
std::vector<std::uint8_t> pageBitmap(int ink, int width = pageWidth, int height = pageHeight)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    for (int i = 0; i < ink; ++i) {
        // The step is 97 pixels of 4 bytes, so each hit starts a pixel. The tests stay short of
        // wrapping round (500 × 388 = 194,000 of 480,000 bytes), so `ink` is the exact number of
        // black pixels.
        const std::size_t at = static_cast<std::size_t>(i) * 4 * 97 % rgba.size();
        rgba[at] = rgba[at + 1] = rgba[at + 2] = 0;
    }
    return rgba;
}

// The number is the page's place in the document, not in the list of pages sent. It is also part
// of the picture data, so a test can tell which page was sent.
ListPage page(int number)
{
    return ListPage{number, AssistImage{"image/jpeg", encodeBase64("page " + std::to_string(number))}};
}

// Builds the assistant's JSON by hand without escaping, so lines and notes must not contain quotes
// or backslashes. An empty note is written as null.
std::string answer(const std::vector<std::string>& lines, const std::string& note = "")
{
    std::string text = R"({"lines":[)";
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? ",\"" : "\"") + lines[i] + "\"";
    return text + "],\"note\":" + (note.empty() ? "null" : "\"" + note + "\"") + "}";
}

TEST(ListPagesTests, BlankPagesAtTheInkLimit)
{
    EXPECT_TRUE(ListPages::isBlank(pageBitmap(0)));
    EXPECT_EQ(pageBitmap(0).size(), 6'272'000U);
    // The page has 1568 × 1000 = 1,568,000 pixels, and the limit falls between 78 and 79 dark
    // ones. One in 20,000 would be 78.4.
    EXPECT_TRUE(ListPages::isBlank(pageBitmap(78)));
    EXPECT_FALSE(ListPages::isBlank(pageBitmap(79)));
    // Three bytes don't make a whole pixel, so there is nothing to count and the page is blank.
    // The four bytes below are one black pixel, which is all of that page.
    EXPECT_TRUE(ListPages::isBlank(std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_FALSE(ListPages::isBlank(std::vector<std::uint8_t>{0, 0, 0, 0}));

    // Luminance exactly 200 is not ink; just below is.
    std::vector<std::uint8_t> grey = {200, 200, 200, 0, 199, 199, 199, 0};
    EXPECT_TRUE(ListPages::isBlank(std::span(grey).first(4)));
    EXPECT_FALSE(ListPages::isBlank(grey));
}

TEST(ListPagesTests, AFourteenPageDocumentWithTwoBlankPages)
{
    // Draw the first ten pages; pages 4 and 9 come out white.
    ListPDF pdf;
    pdf.pageCount = 14;
    for (int number = 1; number <= pdf.lastPage(); ++number) {
        // On 400 × 300 = 120,000 pixels, 3 dark ones stay under the limit of the test above and
        // 500 are well over it.
        if (ListPages::isBlank(pageBitmap(number == 4 || number == 9 ? 3 : 500, 400, 300))) {
            pdf.blank.push_back(number);
        } else {
            pdf.pages.push_back(page(number));
        }
    }
    ASSERT_EQ(pdf.pages.size(), 8U);

    std::vector<ScriptedAssistant::Entry> script;
    // One answer for each page that is sent. The counts x1 to x8 follow the order of sending, so
    // they show that the merged text keeps that order.
    for (int i = 0; i < 8; ++i) script.emplace_back(answer({"B30 x" + std::to_string(i + 1)}));
    ScriptedAssistant assistant(script);
    std::vector<std::pair<int, int>> progress;
    int updates = 0;
    const auto reading = ListPages::read(
        pdf, listItems({"B30"}), assistant, [] { return true; },
        [&](int number, int of) { progress.emplace_back(number, of); }, [&](const ListPagesReading&) { ++updates; });
    ASSERT_TRUE(reading);
    // Progress runs by page number up to the last page drawn, 10, and not by the 8 pages sent.
    EXPECT_EQ(progress.front(), std::make_pair(1, 10));
    EXPECT_EQ(progress.back(), std::make_pair(10, 10));
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(reading->lines, 8);
    EXPECT_EQ(reading->read, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 10}));
    EXPECT_TRUE(reading->text.starts_with("B30 x1\nB30 x2\n"));
    // The third request carries page 3; blank page 4 shifts the pages after it by one.
    EXPECT_EQ(assistant.asked()[2].image, page(3).image);
    EXPECT_EQ(ListPages::summary(*reading, pdf, "Helper"),
              "Helper read 8 lines from pages 1, 2, 3, 5, 6, 7, 8, and 10 of the PDF. Pages 4 and 9 were blank, so "
              "they weren't sent. The PDF has 14 pages; only the first 10 were read. Check them against the PDF "
              "before matching.");
    EXPECT_FALSE(ListPages::failed(*reading));
}

TEST(ListPagesTests, AFailingPageEndsTheReadingAndKeepsTheEarlierPages)
{
    ListPDF pdf{{page(1), page(2), page(3), page(4)}, 4, {}};
    // The fourth answer would be used if the reading went on after the failure on page 3. The
    // three requests counted below show that it doesn't.
    ScriptedAssistant assistant({answer({"B30", "W3036"}), answer({"SB36"}, "Page two is torn"),
                                 ScriptedAssistant::Fails{"the server refused the picture"}, answer({"B9"})});
    ListPagesReading last;
    const auto reading = ListPages::read(pdf, {}, assistant, {}, {}, [&](const ListPagesReading& r) { last = r; });
    ASSERT_TRUE(reading);
    EXPECT_EQ(assistant.asked().size(), 3U);
    // The update callback also runs for the failure, so a caller that shows only updates ends with
    // the same state as the returned reading.
    EXPECT_EQ(last, *reading);
    // The message is stored as it came; summary() gives it the capital letter.
    EXPECT_EQ(reading->failure, (ListPagesReading::Failure{3, "the server refused the picture"}));
    EXPECT_EQ(reading->text, "B30\nW3036\nSB36");
    // A failed page counts as a failure even though three earlier lines are kept.
    EXPECT_TRUE(ListPages::failed(*reading));
    EXPECT_EQ(ListPages::summary(*reading, pdf, "Helper"),
              "Page 3 couldn't be read: The server refused the picture. Helper read 3 lines from pages 1 and 2 of the "
              "PDF. The lines from the pages already read are kept. Page 2: Page two is torn. Check them against the "
              "PDF before matching.");
}

TEST(ListPagesTests, UnreadableAnswersAndBadPicturesFailTheirPage)
{
    ListPDF pdf{{page(1), ListPage{2, AssistImage{"image/gif", "R0lG"}}}, 2, {}};
    ScriptedAssistant assistant({answer({}), answer({"B30"})});
    auto reading = ListPages::read(pdf, {}, assistant);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->failure->message, "Tarnel reads PNG and JPEG pictures. Try a screenshot of it instead.");
    // A page without lines is not an error: it is noted as empty and the reading moves on to page
    // 2.
    EXPECT_EQ(reading->empty, std::vector<int>{1});
    // The GIF is turned down before the assistant is asked, so only page 1 reached it.
    EXPECT_EQ(assistant.asked().size(), 1U);

    ScriptedAssistant garbled({std::string("{\"lines\":")});
    reading = ListPages::read(ListPDF{{page(1)}, 1, {}}, {}, garbled);
    EXPECT_EQ(reading->failure->message, "Helper's answer couldn't be read. Try again.");
}

TEST(ListPagesTests, AbandonedReadingsGiveNothing)
{
    ListPDF pdf{{page(1), page(2), page(3)}, 3, {}};
    bool current = true;
    ScriptedAssistant assistant({answer({"B30"}), answer({"B36"}), answer({"B42"})});
    assistant.beforeAnswer([&] {
        // The hook runs after the request is recorded but before its answer is returned, so a
        // count of 2 means page 2 is under way.
        if (assistant.asked().size() == 2) current = false;  // the sheet closes while page 2 is read
    });
    int updates = 0;
    EXPECT_FALSE(ListPages::read(pdf, {}, assistant, [&] { return current; }, {},
                                 [&](const ListPagesReading&) { ++updates; }));
    // Page 2's answer arrives but is dropped, so only page 1 gave an update, and page 3 is never
    // asked.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(assistant.asked().size(), 2U);

    std::stop_source stop;
    ScriptedAssistant cancelled({ScriptedAssistant::Fails{"Cancelled."}});
    // The stop is requested before the scripted failure is raised. A failure after a stop counts
    // as a cancelled reading, not as a page that couldn't be read.
    cancelled.beforeAnswer([&] { stop.request_stop(); });
    EXPECT_FALSE(ListPages::read(pdf, {}, cancelled, {}, {}, {}, stop.get_token()));

    ScriptedAssistant unused({});
    // No pages gives an empty reading rather than no reading, which is kept for abandoned ones.
    EXPECT_EQ(ListPages::read(ListPDF{{}, 0, {}}, {}, unused), ListPagesReading{});
}

TEST(ListPagesTests, SummariesOfPartReadings)
{
    ListPDF pdf{{page(1), page(2), page(3)}, 3, {}};
    ListPagesReading reading;
    reading = ListPages::merge(reading, 1, {"B30", "B36"}, std::nullopt);
    // Page 2 adds no lines but does have a note. Page 3 gives the same note, so the summary names
    // both pages in front of a single copy of it.
    reading = ListPages::merge(reading, 2, {}, "Only a drawing");
    reading = ListPages::merge(reading, 3, {"W3036", "W3030", "SB36"}, "Only a drawing");
    EXPECT_EQ(ListPages::summary(reading, pdf, "Helper"),
              "Helper read 5 lines from pages 1 and 3 of the PDF. Page 2 had no list on it. Pages 2 and 3: Only a "
              "drawing Check them against the PDF before matching.");

    ListPagesReading stopped = ListPages::merge({}, 1, {}, std::nullopt);
    // stoppedAt names the first page that was not read. With no lines there is nothing to check
    // against the PDF, so that sentence is left out, and a stopped reading doesn't count as
    // failed.
    stopped.stoppedAt = 2;
    EXPECT_EQ(ListPages::summary(stopped, ListPDF{{page(1), page(2)}, 2, {7}}, "Helper"),
              "Stopped before page 2. Page 7 was blank, so it wasn't sent.");
    EXPECT_FALSE(ListPages::failed(stopped));

    const ListPagesReading nothing = ListPages::merge({}, 1, {}, std::nullopt);
    EXPECT_EQ(ListPages::summary(nothing, pdf, "Helper"), "Helper didn't find a cabinet list in the PDF.");
    // Without a stop, a reading that found no lines at all does count as failed.
    EXPECT_TRUE(ListPages::failed(nothing));
    EXPECT_EQ(ListPages::pageList({1, 2, 4}), "pages 1, 2, and 4");
}

TEST(ListPagesTests, TheDemoReadsEveryPage)
{
    DemoListAssistant demo;
    const auto reading = ListPages::read(ListPDF{{page(1), page(2)}, 2, {}}, {}, demo);
    ASSERT_TRUE(reading);
    // The demo gives its five sample lines for each page, 2 × 5 = 10, and its repeated note is
    // shown once for both pages.
    EXPECT_EQ(reading->lines, 10);
    EXPECT_EQ(ListPages::notes(reading->notes),
              std::vector<std::string>{"Pages 1 and 2: The demo doesn't read pictures, so these are sample lines."});
}

}  // namespace
}  // namespace tarnel
