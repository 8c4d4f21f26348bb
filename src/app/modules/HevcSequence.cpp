#include "app/modules/HevcSequence.h"

#include <vector>

namespace tarnel::HevcSequence {
namespace {

// The unit's payload bit by bit, its emulation prevention bytes (a 3 after two zeros) taken out.
class Bits {
public:
    Bits(const std::uint8_t* begin, const std::uint8_t* end)
    {
        int zeros = 0;
        for (const std::uint8_t* at = begin; at < end; ++at) {
            if (zeros >= 2 && *at == 3) {
                zeros = 0;
                continue;
            }
            zeros = *at == 0 ? zeros + 1 : 0;
            bytes_.push_back(*at);
        }
    }
    bool bits(int count, std::uint32_t& value)
    {
        value = 0;
        for (int bit = 0; bit < count; ++bit, ++at_) {
            if (at_ >= bytes_.size() * 8) return false;
            value = (value << 1) | ((bytes_[at_ / 8] >> (7 - at_ % 8)) & 1U);
        }
        return true;
    }
    bool skip(int count)
    {
        at_ += static_cast<std::size_t>(count);
        return at_ <= bytes_.size() * 8;
    }
    // An unsigned Exp-Golomb code.
    bool golomb(std::uint32_t& value)
    {
        int zeros = 0;
        std::uint32_t bit = 0;
        while (bits(1, bit) && bit == 0)
            if (++zeros > 31) return false;
        if (bit != 1) return false;
        std::uint32_t rest = 0;
        if (!bits(zeros, rest)) return false;
        value = static_cast<std::uint32_t>((std::uint64_t{1} << zeros) - 1 + rest);
        return true;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

// The set begins with its video set's identifier, the sub-layers less one and a nesting flag, then
// the profile, tier and level (88 bits of the general profile, 8 of its level, then two flags a
// sub-layer, padding to eight, and each sub-layer's profile and level where its flags say), the
// set's identifier, the chroma format (a flag after it when 4:4:4), and the width and height.
std::optional<Size> codedSize(const std::uint8_t* nal, std::size_t length)
{
    if (length < 3 || typeOf(nal[0]) != parameterSetType) return std::nullopt;
    Bits bits(nal + 2, nal + length);
    std::uint32_t subLayers = 0;
    if (!bits.skip(4) || !bits.bits(3, subLayers) || !bits.skip(1 + 88 + 8)) return std::nullopt;
    std::uint32_t present[8] = {};
    for (std::uint32_t layer = 0; layer < subLayers; ++layer)
        if (!bits.bits(2, present[layer])) return std::nullopt;
    if (subLayers > 0 && !bits.skip(2 * static_cast<int>(8 - subLayers))) return std::nullopt;
    for (std::uint32_t layer = 0; layer < subLayers; ++layer)
        if (!bits.skip(((present[layer] & 2) ? 88 : 0) + ((present[layer] & 1) ? 8 : 0))) return std::nullopt;
    std::uint32_t identifier = 0;
    std::uint32_t chroma = 0;
    Size size;
    if (!bits.golomb(identifier) || !bits.golomb(chroma) || (chroma == 3 && !bits.skip(1)) ||
        !bits.golomb(size.width) || !bits.golomb(size.height))
        return std::nullopt;
    return size;
}

}  // namespace tarnel::HevcSequence
