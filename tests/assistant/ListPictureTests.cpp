/*
 * Checks reading a cabinet list from a single picture. ListPicture::read() has two forms: one
 * takes a picture, checks it and asks the assistant, the other turns the answer's text into lines,
 * a count and a note. Problems come out as an AssistantFailure whose message is meant for the
 * user, so the tests catch it and compare the wording. The remaining functions build the catalog
 * hint, word the summary and add the lines to text already in the list.
 */
#include "ScriptedAssistant.h"
#include "TestCatalog.h"

#include "core/assistant/ListPicture.h"
#include "core/common/Base64.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using testing::listItems;
using testing::ScriptedAssistant;

// The length counts base64 characters, not decoded bytes. Any run of A uses the base64 alphabet,
// so these pictures are good for testing size.
AssistImage jpeg(std::size_t length)
{
    return AssistImage{"image/jpeg", std::string(length, 'A')};
}

// Returns an empty string when nothing is thrown, so a missing failure shows up as a mismatch.
// Other exception types pass through and fail the test.
std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AssistantFailure& failure) {
        return failure.message();
    }
    return "";
}

TEST(ListPictureTests, PictureProblems)
{
    // The type is looked at before the data: the data is empty too, but the message is about the
    // type.
    EXPECT_EQ(ListPicture::problem(AssistImage{"image/heic", ""}),
              "Tarnel reads PNG and JPEG pictures. Try a screenshot of it instead.");
    for (const char* data : {"", "ab cd", "abc===", "ab\ncd"}) {
        EXPECT_EQ(ListPicture::problem(AssistImage{"image/png", data}),
                  "That picture couldn't be opened. Try a screenshot of it instead.")
            << data;
    }
    // Six bytes of a PNG header are enough, so the check covers the type, the base64 form and the
    // size, not whether the picture can be drawn.
    EXPECT_FALSE(ListPicture::problem(AssistImage{"image/png", encodeBase64("\x89PNG\r\n")}));
    EXPECT_FALSE(ListPicture::problem(jpeg(700000)));
    // 700,000 characters pass and one more doesn't. 700,001 is not a multiple of 4 either, so the
    // size is tested before the base64 form.
    EXPECT_EQ(ListPicture::problem(jpeg(700001)),
              "That picture is too large to send. Try a screenshot of the list instead.");
}

TEST(ListPictureTests, AnswersReadIntoLines)
{
    // In a raw string the \n reaches the JSON parser as an escape and becomes a line break inside
    // one entry. It is turned into a space, so the entry stays one line. The number 7 and the
    // empty string are skipped, which leaves a count of 2.
    const std::string bare = R"({"lines":["  B30   x2 ", 7, "", "W3036\nx3"],"note":null})";
    const auto reading = ListPicture::read(bare, "Helper");
    EXPECT_EQ(reading, (ListPictureReading{"B30 x2\nW3036 x3", 2, std::nullopt}));
    // A code fence and blank lines around the JSON are tolerated and give the same reading.
    EXPECT_EQ(ListPicture::read("\n\n```json\n" + bare + "\n```\n\n", "Helper"), reading);

    // Notes are tidied into a sentence: spaces squeezed, first letter raised, and a full stop
    // added unless the note already ends like a sentence, as "which one?" does.
    EXPECT_EQ(ListPicture::lines(R"({"lines":["B30"],"note":"  the count is   smudged "})", "Helper").note,
              "The count is smudged.");
    EXPECT_EQ(ListPicture::lines(R"({"lines":["B30"],"note":"which one?"})", "Helper").note, "Which one?");
    EXPECT_FALSE(ListPicture::lines(R"({"lines":["B30"],"note":"   "})", "Helper").note);

    // In turn: no lines key, an array at the top, no JSON at all, and lines that are not an array.
    for (const char* unreadable : {R"({"note":"x"})", "[1]", "nope", R"({"lines":"B30"})"}) {
        EXPECT_EQ(failureOf([&] { ListPicture::read(unreadable, "Helper"); }),
                  "Helper's answer couldn't be read. Try again.");
    }
    EXPECT_EQ(failureOf([] { ListPicture::read(R"({"lines":[],"note":"it shows a dog"})", "Helper"); }),
              "Helper didn't find a cabinet list in the picture. It shows a dog.");
    // An entry of spaces counts as no line, and a missing note is accepted.
    EXPECT_EQ(failureOf([] { ListPicture::read(R"({"lines":[" "]})", "Helper"); }),
              "Helper didn't find a cabinet list in the picture.");
}

TEST(ListPictureTests, SentencesSummariesAndAppending)
{
    EXPECT_EQ(ListPicture::sentence(""), ".");
    // The first letter is raised beyond ASCII too, where a bytewise change would miss the two-byte
    // é.
    EXPECT_EQ(ListPicture::sentence("é done!"), "É done!");
    EXPECT_EQ(ListPicture::summary({"B30", 1, std::nullopt}, "Helper"),
              "Helper read 1 line from the picture. Check it against the picture before matching.");
    EXPECT_EQ(ListPicture::summary({"B30\nB36", 2, "Smudged."}, "Helper"),
              "Helper read 2 lines from the picture. Smudged. Check them against the picture before matching.");
    // The new text comes first and the existing text second, but the result puts the new text
    // last. Trailing blank lines of the existing text go, so no gap is left between them.
    EXPECT_EQ(ListPicture::appending("W3036", "B30\n\n  \n"), "B30\nW3036");
    EXPECT_EQ(ListPicture::appending("W3036", " \n "), "W3036");
}

TEST(ListPictureTests, CatalogGivesTheCoresOnly)
{
    // The assembled "x" and the part after the underscore are both removed, so SB36_AB and
    // SB36_CDx become one SB36. The cores are then sorted and listed once.
    EXPECT_EQ(ListPicture::catalog(listItems({"W3036", "W3036x", "SB36_AB", "SB36_CDx"})),
              "# Catalog SKUs\nBrimmoral's SKUs without their product line, only to help read unclear handwriting:\n"
              "SB36, W3036");
    EXPECT_TRUE(ListPicture::catalog({}).ends_with("handwriting:\n"));
}

TEST(ListPictureTests, ReadingAPictureAsksOnceWithThePicture)
{
    ScriptedAssistant assistant({std::string(R"({"lines":["B30 x2"],"note":null})")});
    const AssistImage picture{"image/png", encodeBase64("\x89PNG picture bytes")};
    const auto reading = ListPicture::read(picture, listItems({"B30"}), assistant);
    EXPECT_EQ(reading.text, "B30 x2");
    ASSERT_EQ(assistant.asked().size(), 1U);
    const AssistRequest& sent = assistant.asked()[0];
    EXPECT_EQ(sent.assistTask(), "picture");
    EXPECT_EQ(sent.image, picture);
    EXPECT_EQ(sent.message, "Write out the cabinet list in this picture.");
    EXPECT_EQ(sent.instructions, ListPicture::instructions);
    // Pinned in bytes, so a change to the instructions has to be matched here.
    EXPECT_EQ(ListPicture::instructions.size(), 2033U);

    ScriptedAssistant unused({});
    // The size check comes before the request, so the assistant with an empty script is never
    // asked.
    EXPECT_EQ(failureOf([&] { ListPicture::read(jpeg(700001), {}, unused); }),
              "That picture is too large to send. Try a screenshot of the list instead.");
    EXPECT_TRUE(unused.asked().empty());
}

TEST(ListPictureTests, DemoReadsTheSampleLines)
{
    DemoListAssistant demo;
    const auto reading = ListPicture::read(jpeg(8), {}, demo);
    EXPECT_EQ(reading.lines, 5);
    EXPECT_EQ(reading.text, "B30 x2\nSB36\nlazy susan 36\nW3036 x3\nwall 30 x 42");
    // The assistant's name opens the sentence, so the demo's own name has to read well there.
    EXPECT_EQ(ListPicture::summary(reading, demo.name()),
              "The demo read 5 lines from the picture. The demo doesn't read pictures, so these are sample lines. "
              "Check them against the picture before matching.");
}

}  // namespace
}  // namespace tarnel
