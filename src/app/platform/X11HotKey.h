#pragma once

#include "core/shell/HotKeyChoice.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tarnel {

// One system-wide hot key: a passive grab of its key on the X root window, taken with and without
// Caps Lock and Num Lock so that neither lock stops it. Its action runs on the main thread after the
// key event has been answered, once per press: a held key's repeats do nothing (`HeldKeys` says
// which keys are down).
class X11HotKey final : public QObject {
    Q_OBJECT
public:
    explicit X11HotKey(unsigned id, QObject* parent = nullptr);
    ~X11HotKey() override;

    unsigned id() const { return id_; }
    bool isRegistered() const { return !grabs_.empty(); }

    // Replaces any earlier registration with `combination`. Answers 0, or the X error that refused
    // the grab (10, BadAccess, when another program holds the combination); after a failure the
    // earlier combination, when there was one, is registered again. Without an X11 session nothing
    // is registered and the answer is 0.
    int registerCombination(const HotKeyCombination& combination);
    // Removes the key registration and keeps listening for key events.
    void unregisterKey();
    // Removes the key registration and stops listening.
    void unregister();

    std::function<void()> action = [] {};

private:
    // Takes a grabbed press of the combination, acting on a fresh one.
    bool heard(unsigned key, unsigned modifiers, bool fresh);
    // Takes the combination's grabs in place of the current ones; none after a failure.
    int grabCombination(const HotKeyCombination& combination);
    void releaseGrabs();

    struct Grab {
        std::uint8_t keycode;
        std::uint16_t modifiers;
    };

    unsigned id_;
    std::vector<Grab> grabs_;
    std::uint8_t keycode_ = 0;
    std::uint16_t modifiers_ = 0;
    std::uint16_t ignoredLocks_ = 0;
    bool listening_ = false;
    // The combination last registered, which a refused one leaves in place.
    std::optional<HotKeyCombination> registered_;
};

}  // namespace tarnel
