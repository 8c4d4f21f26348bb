#include "core/shell/KeysDown.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarnel {
namespace {

// X key codes of a US keyboard.
constexpr unsigned returnKey = 36;
constexpr unsigned ctrlKey = 37;

// One event of the server, in its order, or the toolkit delivering a press it sent.
struct Event {
    enum class Kind { press, release, focusIn, keymap, other, deliver };
    Kind kind;
    unsigned key = 0;
    std::uint64_t time = 0;
    std::vector<unsigned> down = {};
};

Event press(unsigned key, std::uint64_t time) { return {Event::Kind::press, key, time}; }
Event release(unsigned key, std::uint64_t time) { return {Event::Kind::release, key, time}; }
Event focusIn() { return {Event::Kind::focusIn}; }
Event keymap(std::vector<unsigned> down) { return {Event::Kind::keymap, 0, 0, std::move(down)}; }
// The pointer coming in, a window drawn: any event that is not the keymap a focus is owed.
Event other() { return {Event::Kind::other}; }
Event deliver(unsigned key, std::uint64_t time) { return {Event::Kind::deliver, key, time}; }

struct OrderCase {
    const char* name;
    bool pressesAlone;
    std::vector<Event> events;
    // What each press and delivery was, in order.
    std::vector<std::string> answers;
    // The keys the server has down when it is asked.
    std::vector<unsigned> serverNow = {};
};

void PrintTo(const OrderCase& row, std::ostream* out) { *out << row.name; }

std::string said(KeysDown::Press press)
{
    switch (press) {
    case KeysDown::Press::fresh:
        return "fresh";
    case KeysDown::Press::repeat:
        return "repeat";
    case KeysDown::Press::fromElsewhere:
        return "elsewhere";
    }
    return "?";
}

class KeysDownOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(KeysDownOrders, AnswersEachPress)
{
    const OrderCase& row = GetParam();
    int asked = 0;
    KeysDown keys(row.pressesAlone, [&] {
        ++asked;
        return row.serverNow;
    });
    std::vector<std::string> answers;
    for (const Event& event : row.events) {
        switch (event.kind) {
        case Event::Kind::press:
            answers.push_back(said(keys.press(event.key, event.time)));
            break;
        case Event::Kind::release:
            keys.release(event.key, event.time);
            break;
        case Event::Kind::focusIn:
            keys.focusIn();
            break;
        case Event::Kind::keymap:
            keys.keymap(event.down);
            break;
        case Event::Kind::other:
            keys.otherEvent();
            break;
        case Event::Kind::deliver: {
            const std::optional<KeysDown::Press> told = keys.told(event.key, event.time);
            const std::optional<KeysDown::Press> delivered = keys.delivered(event.key, event.time);
            EXPECT_EQ(told, delivered);
            answers.push_back(delivered ? said(*delivered) : "untold");
            break;
        }
        }
    }
    EXPECT_EQ(answers, row.answers);
    // The server is asked only for a focus whose keymap never came.
    EXPECT_EQ(asked > 0, !row.serverNow.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, KeysDownOrders,
    ::testing::Values(
        OrderCase{"TapsAreFresh", true,
                  {press(returnKey, 100), release(returnKey, 140), press(returnKey, 300), release(returnKey, 340)},
                  {"fresh", "fresh"}},
        OrderCase{"AKeyHeldAsPressesAloneRepeats", true,
                  {press(returnKey, 100), press(returnKey, 500), press(returnKey, 540), release(returnKey, 580), press(returnKey, 700)},
                  {"fresh", "repeat", "repeat", "fresh"}},
        OrderCase{"ARepeatSentAsAReleaseAndAPressAtOneTime", false,
                  {press(returnKey, 100), release(returnKey, 500), press(returnKey, 500), release(returnKey, 540),
                   press(returnKey, 540), release(returnKey, 600), press(returnKey, 700)},
                  {"fresh", "repeat", "repeat", "fresh"}},
        // A test's keys: presses alone, so a release comes only as the key is let go.
        OrderCase{"TwoTapsInOneMillisecondArePressedTwice", true,
                  {press(returnKey, 100), release(returnKey, 100), press(returnKey, 100)},
                  {"fresh", "fresh"}},
        // The focus went to another program and came back within milliseconds: the toolkit tells
        // of no focus change, the server's keymap after its focus does.
        OrderCase{"AFocusInWithNoFocusChangeNamesTheKeyHeldElsewhere", true,
                  {focusIn(), keymap({returnKey}), press(returnKey, 100), press(returnKey, 140), release(returnKey, 180),
                   press(returnKey, 300)},
                  {"elsewhere", "elsewhere", "fresh"}},
        OrderCase{"AHeldKeyFromElsewhereSentAtOneTimeStaysHeld", false,
                  {focusIn(), keymap({returnKey}), release(returnKey, 500), press(returnKey, 500), release(returnKey, 600),
                   press(returnKey, 700)},
                  {"elsewhere", "fresh"}},
        // Its press was sent after the focus and the keymap, and the toolkit delivers it after
        // both: it is fresh, while the key held from before is not.
        OrderCase{"APressQueuedBehindTheFocusInIsFresh", true,
                  {focusIn(), keymap({ctrlKey}), press(returnKey, 100), focusIn(), keymap({ctrlKey, returnKey}),
                   deliver(returnKey, 100), press(ctrlKey, 140)},
                  {"fresh", "fresh", "elsewhere"}},
        OrderCase{"AKeyReleasedWhileAnotherProgramHadTheKeysIsUp", true,
                  {press(returnKey, 100), focusIn(), keymap({}), press(returnKey, 500)},
                  {"fresh", "fresh"}},
        OrderCase{"AKeyHeldAcrossAFocusBetweenTheApplicationsWindowsRepeats", true,
                  {press(returnKey, 100), focusIn(), keymap({returnKey}), press(returnKey, 500)},
                  {"fresh", "repeat"}},
        // The keymap never came: the server's keys now stand for it, and the next focus is heard
        // with its own keymap as it comes.
        OrderCase{"AMissingKeymapAsksTheServerOnce", true,
                  {focusIn(), press(returnKey, 100), release(returnKey, 200), focusIn(), keymap({}), press(returnKey, 300),
                   release(returnKey, 350), focusIn(), keymap({returnKey}), press(returnKey, 400)},
                  {"elsewhere", "fresh", "elsewhere"}, {returnKey}},
        OrderCase{"AKeymapMissingBeforeAnotherFocusGivesWayToItsOwn", true,
                  {focusIn(), focusIn(), keymap({}), press(returnKey, 100)}, {"fresh"}, {returnKey}},
        OrderCase{"AKeymapNoFocusIsOwedAddsNothing", true,
                  {focusIn(), keymap({}), other(), keymap({returnKey}), press(returnKey, 100)}, {"fresh"}},
        OrderCase{"EachAnswerIsKeptUntilItsPressIsDelivered", true,
                  {press(returnKey, 100), press(returnKey, 140), release(returnKey, 180), deliver(returnKey, 140),
                   deliver(returnKey, 100), deliver(returnKey, 100), deliver(ctrlKey, 140)},
                  {"fresh", "repeat", "repeat", "fresh", "untold", "untold"}}));

}  // namespace
}  // namespace tarnel
