#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarnel::testing {

// A message as a bus sends it, in the byte order `endian` ('l' or 'B'): of `type` (2 a return, 3 an
// error, 4 a signal), with its serial, the serial it replies to (none for 0), and the fields a bus
// gives (destination, sender, signature) and a string body (a unique name, as Hello's reply holds),
// or a boolean one when `owned` is given.
std::string busMessage(char endian, char type, std::uint32_t serial, std::uint32_t replyTo,
                       std::optional<bool> owned = std::nullopt);

}  // namespace tarnel::testing
