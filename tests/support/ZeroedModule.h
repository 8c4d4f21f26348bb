#pragma once

#include <string>

namespace tarnel::testing {

// A module's or program's bytes as a copy whose space was set aside and that stopped (or a file
// system after a power cut) leaves them: of full size, every header whole, the second half of what
// the loader maps, and all after it, zeros. Bytes that are no 64-bit ELF file come back as they were.
std::string zeroedTail(std::string bytes);

}  // namespace tarnel::testing
