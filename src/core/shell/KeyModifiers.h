#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnel {

// The modifier keys that shortcuts compare, as this platform names them. Caps Lock, Num Lock and
// the keypad flag never take part.
enum class KeyModifier : std::uint8_t { none = 0, ctrl = 1, alt = 2, meta = 4, shift = 8 };

// A set of modifiers; shortcuts compare sets exactly, so a combination with one extra key is another.
class KeyModifiers {
public:
    constexpr KeyModifiers() = default;
    constexpr KeyModifiers(KeyModifier modifier) : bits_(static_cast<std::uint8_t>(modifier)) {}  // NOLINT

    static constexpr KeyModifiers fromBits(std::uint8_t bits) { return KeyModifiers(static_cast<std::uint8_t>(bits & 15U), 0); }
    constexpr std::uint8_t bits() const { return bits_; }

    constexpr bool has(KeyModifier modifier) const { return (bits_ & static_cast<std::uint8_t>(modifier)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr KeyModifiers operator|(KeyModifiers other) const { return KeyModifiers(static_cast<std::uint8_t>(bits_ | other.bits_), 0); }
    friend constexpr bool operator==(KeyModifiers, KeyModifiers) = default;

private:
    constexpr KeyModifiers(std::uint8_t bits, int) : bits_(bits) {}
    std::uint8_t bits_ = 0;
};

constexpr KeyModifiers operator|(KeyModifier a, KeyModifier b) { return KeyModifiers(a) | KeyModifiers(b); }

// The one mapping of the desktop keys the shortcuts were designed with: Command is Ctrl, Option is
// Alt, Control is Meta (the Super key); Shift stays Shift. Routing and labels both use it.
namespace DesignKey {
inline constexpr KeyModifier command = KeyModifier::ctrl;
inline constexpr KeyModifier option = KeyModifier::alt;
inline constexpr KeyModifier control = KeyModifier::meta;
inline constexpr KeyModifier shift = KeyModifier::shift;
}  // namespace DesignKey

// The label a view shows: the modifiers in the order Ctrl, Alt, Shift, Meta, then the key, joined
// with "+" ("Ctrl+Shift+R", "Alt+Space").
std::string shortcutLabel(KeyModifiers modifiers, std::string_view keyName);

}  // namespace tarnel
