#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::testing {

// HEIF files put together box by box around the coded picture of a file heif-enc made, as an
// outside probe makes them: pictures made of others (a grid, an overlay) whose boxes declare what
// they like.
class HeifBuilder {
public:
    struct Coded {
        std::string configuration;  // the hvcC box, whole
        std::string data;           // the NAL units
        std::uint32_t width = 0;    // as its ispe declares
        std::uint32_t height = 0;
    };
    // The first coded picture of a file heif-enc made; none when it holds none.
    static std::optional<Coded> codedOf(const std::string& heic);

    // A coded picture, declaring `width` × `height` (its own when 0); its item's identifier.
    std::uint32_t coded(const Coded& picture, std::uint32_t width = 0, std::uint32_t height = 0);
    // A picture of `type` ("grid", "iovl") declaring `width` × `height`, made of `inputs` as
    // `descriptor` (the item's data, kept in the file's idat) says.
    std::uint32_t derived(const char* type, std::uint32_t width, std::uint32_t height,
                          const std::vector<std::uint32_t>& inputs, const std::string& descriptor);
    // The file, `primary` its primary picture.
    std::string file(std::uint32_t primary) const;

    // A grid's descriptor: rows and columns, the canvas in 16-bit fields.
    static std::string gridDescriptor(int rows, int columns, std::uint32_t width, std::uint32_t height);
    // An overlay's descriptor for one input at the corner: no fill, the canvas in 16-bit fields.
    static std::string overlayDescriptor(std::uint32_t width, std::uint32_t height);
    // A file whose locations hold `items` items of `extents` extents each, every extent of no bytes
    // (offsets, lengths and base offsets of size 0), and nothing else to read.
    static std::string extentsOfNoBytes(std::uint32_t items, std::uint16_t extents);

private:
    struct Item {
        std::string type;
        std::vector<int> properties;  // indices into properties_, from 1
        std::vector<std::uint32_t> inputs;
        std::string data;
        bool inIdat = false;
    };
    int property(const std::string& box);

    std::vector<Item> items_;
    std::vector<std::string> properties_;
};

}  // namespace tarnel::testing
