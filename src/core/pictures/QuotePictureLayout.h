#pragma once

#include <cstddef>

namespace tarnel {

// The fixed limits of a quote picture's pages.
struct QuotePictureLayout {
    // The most lines one quote picture holds; a longer quote is copied as text instead.
    static constexpr std::size_t lineLimit = 200;
};

}  // namespace tarnel
