#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tarnel {

// Which keys are down, kept in the order the display server tells of them: a press adds its key, a
// release takes it away, and the server's keymap after each focus the application takes names the
// keys that went down while another program had the keyboard. Each press comes out as fresh, as a
// repeat of a key that went down here, or as a key held from elsewhere, which acts only once it has
// come up and gone down again. The toolkit hands a press on later than the server sent it (after
// the focus and keymap that followed it), so each press's answer is kept until it is delivered.
class KeysDown {
public:
    enum class Press : std::uint8_t { fresh, repeat, fromElsewhere };

    // `pressesAlone`: the server sends a held key as presses alone; otherwise it sends each repeat
    // as a release and a press at one time. `keysNow` asks the server which keys it has down, for
    // a focus whose keymap never came.
    explicit KeysDown(bool pressesAlone = false, std::function<std::vector<unsigned>()> keysNow = {});

    // The server's events, in its order. Any event but a keymap ends the wait for the keymap a
    // focus is owed.
    Press press(unsigned key, std::uint64_t time);
    void release(unsigned key, std::uint64_t time);
    // A window of the application took the keyboard focus: the server's keymap comes next.
    void focusIn();
    // The keys the server has down; heard only as the keymap a focus is owed.
    void keymap(const std::vector<unsigned>& down);
    void otherEvent();

    // What a press of `key` at `time` would be, as the keys stand now.
    Press next(unsigned key, std::uint64_t time) const;
    // What the server's order made of a press it sent, as the toolkit delivers it (`told` leaves
    // it to be delivered); nothing when the server never told of it.
    std::optional<Press> told(unsigned key, std::uint64_t time) const;
    std::optional<Press> delivered(unsigned key, std::uint64_t time);

    bool isDown(unsigned key) const { return down_.contains(key); }

private:
    struct Told {
        unsigned key;
        std::uint64_t time;
        Press press;
    };
    struct Released {
        std::uint64_t time;
        bool elsewhere;
    };

    std::deque<Told>::const_iterator sent(unsigned key, std::uint64_t time) const;
    void keymapMissed();
    void takeKeymap(const std::vector<unsigned>& down);

    bool pressesAlone_;
    std::function<std::vector<unsigned>()> keysNow_;
    bool awaitingKeymap_ = false;
    // The keys down, and whether each went down elsewhere.
    std::unordered_map<unsigned, bool> down_;
    // When each key last came up, for a repeat sent as a release and a press at one time.
    std::unordered_map<unsigned, Released> released_;
    // The presses sent and not yet delivered, oldest first; a press the toolkit never delivers (a
    // grab's, on a window it does not know) gives way to later ones.
    std::deque<Told> told_;
};

}  // namespace tarnel
