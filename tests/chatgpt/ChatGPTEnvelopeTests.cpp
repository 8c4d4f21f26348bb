/*
 * Feeds reply bodies to ChatGPTEnvelope::batch and checks the outcome for the whole reply, for its
 * elements and for the sender name. A reply without a usable seq and a commands array gives
 * nothing at all, while a bad element costs only itself and its neighbours stay in the order they
 * arrived. The first two tests write their JSON as text and go through readBatch; the last one
 * builds a Json value and needs no parser.
 */
#include "core/chatgpt/ChatGPTEnvelope.h"
#include "core/common/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace tarnel {
namespace {

// Text that does not parse is recorded as a failure and passed on as a null pointer, so the test
// carries on without dereferencing an empty optional.
std::optional<ChatGPTEnvelope::Batch> readBatch(const std::string& text)
{
    const auto json = parseJson(text);
    EXPECT_TRUE(json.has_value()) << text;
    return ChatGPTEnvelope::batch(json ? &*json : nullptr);
}

const std::string request = "abcdefghijKLMNOPQR_-09";  // 22 identifier characters
const std::string add = R"({"kind":"act","action":"add"})";
const std::string show = R"({"kind":"show","search":"B30"})";

// command and more are pasted in as raw JSON, so more has to bring its own leading comma.
std::string element(std::int64_t seq, const std::string& command, const std::string& more = {})
{
    return R"({"seq":)" + std::to_string(seq) + R"(,"by":"Dana","command":)" + command + more + "}";
}

TEST(ChatGPTEnvelopeBatch, RefusesAnUnusableReplyWhole)
{
    // The large seq is 2 to the power 53, where a double stops telling neighbouring integers
    // apart.
    for (const std::string body :
         {R"({"commands":[],"seq":"4"})", R"({"commands":[],"seq":true})", R"({"commands":[],"seq":9007199254740992})",
          R"({"commands":[],"seq":1.5})", R"({"commands":[]})", R"({"commands":{},"seq":1})",
          R"({"commands":null,"seq":1})", R"({"seq":1})", R"([])", R"(null)"})
        EXPECT_FALSE(readBatch(body).has_value()) << body;
    EXPECT_FALSE(ChatGPTEnvelope::batch(nullptr).has_value());

    const auto empty = readBatch(R"({"commands":[],"seq":-4,"more":"ignored"})");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, (ChatGPTEnvelope::Batch{{}, -4}));
}

TEST(ChatGPTEnvelopeBatch, DropsBadElementsAndKeepsTheirNeighboursInOrder)
{
    const std::string withRequest = R"(,"request":")" + request + "\"";
    // Seq 3 occurs twice: the first is dropped for its request and the second is kept, so a
    // dropped element does not use up its number.
    const std::string elements[] = {
        element(9, add, withRequest),                                      // kept
        element(1, add),                                                   // act without a request
        element(2, add, R"(,"request":")" + request.substr(1) + "\""),     // 21 characters
        element(3, add, R"(,"request":"abcdefghijKLMNOPQR+-09")"),         // a plus sign
        element(4, add, R"(,"request":null)"),                             // null is not absent
        element(5, show, R"(,"request":"abcdefghijKLMNOPQR\u00e9-0")"),    // 22 characters, 23 bytes
        element(6, R"({"kind":"show"})"),                                  // the command is refused
        R"({"by":"Dana","command":{"kind":"state"}})",                     // no seq
        R"({"seq":true,"by":"Dana","command":{"kind":"state"}})",          // a Boolean seq
        R"({"seq":7,"command":{"kind":"state"}})",                         // no by
        R"({"seq":7,"by":null,"command":{"kind":"state"}})",               // by is not a text
        R"("state")",                                                      // not an object
        R"({"seq":8,"by":"Dana","request":"abcdefghijKLMNOPQR_-09"})",     // no command
        element(3, show, R"(,"sentAt":"noon","extra":[1])"),               // kept, sentAt 0
        element(-2, R"({"kind":"state"})", R"(,"sentAt":1766023200.25)"),  // kept
        element(10, show, R"(,"sentAt":true)"),                            // kept, sentAt 0
    };
    std::string body = R"({"commands":[)";
    // No element ends in "[", so that character at the end of body means the first element is next
    // and takes no comma.
    for (const auto& e : elements) body += (body.back() == '[' ? "" : ",") + e;
    body += R"(],"seq":12})";

    const auto batch = readBatch(body);
    ASSERT_TRUE(batch.has_value());
    EXPECT_EQ(batch->seq, 12);
    ChatGPTCommand::Show search;
    search.search = "B30";
    const ChatGPTCommand searchB30{search};
    // Still 9, 3, -2, 10 as received, because batch does not sort. An unusable sentAt becomes 0
    // and does not cost the element.
    const std::vector<ChatGPTEnvelope> kept{
        {9, 0, "Dana", ChatGPTCommand{ChatGPTCommand::Act{}}, request},
        {3, 0, "Dana", searchB30, std::nullopt},
        {-2, 1766023200.25, "Dana", ChatGPTCommand{ChatGPTCommand::State{}}, std::nullopt},
        {10, 0, "Dana", searchB30, std::nullopt},
    };
    EXPECT_EQ(batch->commands, kept);
}

TEST(ChatGPTEnvelopeBatch, CutsTheSenderNameTo80Units)
{
    const std::string clef = "\xF0\x9D\x84\x9E";  // two UTF-16 units
    // The third name has 79 + 2 = 81 units and falls back to 79, since half a pair cannot be kept.
    // The fourth has 78 + 2 + 1 and loses only the z; its 80 units take 82 bytes, so bytes are not
    // what is counted.
    const struct {
        std::string by;
        std::string kept;
    } cases[] = {
        {std::string(100, 'n'), std::string(80, 'n')},
        {std::string(80, 'n'), std::string(80, 'n')},
        {std::string(79, 'n') + clef, std::string(79, 'n')},  // the pair would straddle the limit
        {std::string(78, 'n') + clef + "z", std::string(78, 'n') + clef},
        {"", ""},
    };
    for (const auto& c : cases) {
        Json body = {{"seq", 1},
                     {"commands", Json::array({{{"seq", 1}, {"by", c.by}, {"command", {{"kind", "state"}}}}})}};
        const auto batch = ChatGPTEnvelope::batch(&body);
        ASSERT_TRUE(batch.has_value());
        ASSERT_EQ(batch->commands.size(), 1u);
        EXPECT_EQ(batch->commands.front().by, c.kept) << c.by;
    }
}

}  // namespace
}  // namespace tarnel
