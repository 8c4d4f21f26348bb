#include "core/shell/KeysDown.h"

#include <algorithm>
#include <utility>

namespace tarnel {

namespace {

// Presses sent and never delivered kept at most; a held key sends some twenty a second.
constexpr std::size_t toldKept = 64;

}  // namespace

KeysDown::KeysDown(bool pressesAlone, std::function<std::vector<unsigned>()> keysNow)
    : pressesAlone_(pressesAlone), keysNow_(std::move(keysNow))
{
}

KeysDown::Press KeysDown::next(unsigned key, std::uint64_t time) const
{
    if (const auto down = down_.find(key); down != down_.end()) return down->second ? Press::fromElsewhere : Press::repeat;
    // A server that sends a held key as presses alone sends no release before a repeat: a key let
    // go and pressed again within its millisecond (a test's keys) is pressed twice.
    if (pressesAlone_) return Press::fresh;
    const auto released = released_.find(key);
    if (released == released_.end() || released->second.time != time) return Press::fresh;
    return released->second.elsewhere ? Press::fromElsewhere : Press::repeat;
}

KeysDown::Press KeysDown::press(unsigned key, std::uint64_t time)
{
    if (awaitingKeymap_) keymapMissed();
    const Press answer = next(key, time);
    down_[key] = answer == Press::fromElsewhere;
    released_.erase(key);
    told_.push_back({key, time, answer});
    if (told_.size() > toldKept) told_.pop_front();
    return answer;
}

void KeysDown::release(unsigned key, std::uint64_t time)
{
    if (awaitingKeymap_) keymapMissed();
    const auto down = down_.find(key);
    // A key that comes up without having gone down here went down elsewhere, and so does the
    // repeat sent with its release.
    released_[key] = Released{time, down == down_.end() || down->second};
    if (down != down_.end()) down_.erase(down);
}

void KeysDown::focusIn()
{
    if (awaitingKeymap_) keymapMissed();
    awaitingKeymap_ = true;
}

void KeysDown::keymap(const std::vector<unsigned>& down)
{
    // A keymap no focus is owed (the pointer's coming in) adds nothing to what the events said.
    if (!std::exchange(awaitingKeymap_, false)) return;
    takeKeymap(down);
}

void KeysDown::otherEvent()
{
    if (awaitingKeymap_) keymapMissed();
}

void KeysDown::keymapMissed()
{
    awaitingKeymap_ = false;
    // The server's keys now may hold a press sent after the focus and not yet read: taken as held
    // from elsewhere, it waits for its key to come up, which is safer than a held key acting.
    if (keysNow_) takeKeymap(keysNow_());
}

void KeysDown::takeKeymap(const std::vector<unsigned>& down)
{
    std::unordered_map<unsigned, bool> now;
    for (const unsigned key : down) {
        const auto before = down_.find(key);
        now[key] = before == down_.end() || before->second;
    }
    down_ = std::move(now);
    released_.clear();
}

std::deque<KeysDown::Told>::const_iterator KeysDown::sent(unsigned key, std::uint64_t time) const
{
    return std::find_if(told_.begin(), told_.end(), [&](const Told& each) { return each.key == key && each.time == time; });
}

std::optional<KeysDown::Press> KeysDown::told(unsigned key, std::uint64_t time) const
{
    const auto press = sent(key, time);
    if (press == told_.end()) return std::nullopt;
    return press->press;
}

std::optional<KeysDown::Press> KeysDown::delivered(unsigned key, std::uint64_t time)
{
    const auto press = sent(key, time);
    if (press == told_.end()) return std::nullopt;
    const Press answer = press->press;
    told_.erase(press);
    return answer;
}

}  // namespace tarnel
