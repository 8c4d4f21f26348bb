/*
 * Builds small HEIF files in memory out of picture data that is already coded, and takes such data
 * out of an existing file. A coded picture read from a file is added as an item, derived items
 * such as grids can then refer to it by its number, and the file is written last, around the item
 * chosen as primary. Item and property numbers are positions in two growing lists, counted from
 * one, so an entry must never be removed or moved once its number is given out.
 */
#include "HeifBuilder.h"

#include "DeclaredPNG.h"
#include "app/modules/HeifBoxes.h"

#include <map>

namespace tarnel::testing {
namespace {

using HeifBoxes::eachBox;
using HeifBoxes::field;

// The size counts its own four bytes and the four of the type: six bytes of content make a box of
// 14.
std::string box(const std::string& type, const std::string& content)
{
    return bigEndian(static_cast<std::uint32_t>(8 + content.size())) + type + content;
}

// One byte of version and three of flags, left at zero, come before the content.
std::string fullBox(const std::string& type, int version, const std::string& content)
{
    return box(type, std::string(1, static_cast<char>(version)) + std::string(3, '\0') + content);
}

// Two bytes, high one first; higher bits are dropped, so 70000 is written as 4464. The braces make
// a string of exactly two characters, zero bytes included.
std::string sixteen(std::uint32_t value) { return {static_cast<char>(value >> 8), static_cast<char>(value)}; }

std::string sizeProperty(std::uint32_t width, std::uint32_t height)
{
    return fullBox("ispe", 0, bigEndian(width) + bigEndian(height));
}

}  // namespace

// Gathers types, extents and properties by item first and matches them afterwards, so the order of
// the boxes inside meta does not matter. Gives the hvc1 item with the lowest number that has a
// configuration and a width, or nothing.
std::optional<HeifBuilder::Coded> HeifBuilder::codedOf(const std::string& heic)
{
    const auto* begin = reinterpret_cast<const std::uint8_t*>(heic.data());
    const auto* end = begin + heic.size();
    std::map<std::uint64_t, std::string> types;
    std::map<std::uint64_t, std::pair<std::uint64_t, std::uint64_t>> extents;
    std::vector<std::pair<std::string, std::string>> properties;  // type, whole box
    std::map<std::uint64_t, std::vector<std::uint64_t>> associated;
    const auto meta = [&](std::string_view type, const std::uint8_t* at, const std::uint8_t* last) {
        std::uint64_t version = 0;
        std::uint64_t count = 0;
        std::uint64_t skipped = 0;
        if (type == "iinf") {
            field(at, last, 1, version);
            field(at, last, 3, skipped);
            field(at, last, version == 0 ? 2 : 4, count);
            return eachBox(at, last, [&](std::string_view, const std::uint8_t* info, const std::uint8_t* stop) {
                std::uint64_t id = 0;
                field(info, stop, 4, skipped);
                field(info, stop, 2, id);
                field(info, stop, 2, skipped);
                // The fields before it have moved the pointer past version, number and protection
                // index, so the item's four-letter type comes next.
                types[id].assign(reinterpret_cast<const char*>(info), 4);
                return true;
            });
        }
        if (type == "iloc") {
            // heif-enc's: version 1, four-byte offsets and lengths, four-byte base offsets.
            std::uint64_t sizes = 0;
            field(at, last, 1, version);
            field(at, last, 3, skipped);
            // Three widths in bytes, four bits each from the top: offset, length, base offset.
            // 0x4440 gives 4, 4 and 4.
            field(at, last, 2, sizes);
            field(at, last, 2, count);
            for (std::uint64_t each = 0; each < count; ++each) {
                std::uint64_t id = 0;
                std::uint64_t method = 0;
                std::uint64_t base = 0;
                std::uint64_t parts = 0;
                std::uint64_t offset = 0;
                std::uint64_t length = 0;
                field(at, last, 2, id);
                if (version > 0) field(at, last, 2, method);
                field(at, last, 2, skipped);
                field(at, last, static_cast<int>((sizes >> 4) & 15), base);
                field(at, last, 2, parts);
                for (std::uint64_t part = 0; part < parts; ++part) {
                    field(at, last, static_cast<int>(sizes >> 12), offset);
                    field(at, last, static_cast<int>((sizes >> 8) & 15), length);
                }
                // Kept only when the data lies in the file itself and in one piece, since it is
                // cut out below as a single run of bytes.
                if (method == 0 && parts == 1) extents[id] = {base + offset, length};
            }
            return true;
        }
        if (type != "iprp") return true;
        return eachBox(at, last, [&](std::string_view inner, const std::uint8_t* from, const std::uint8_t* stop) {
            if (inner == "ipco")
                return eachBox(from, stop, [&](std::string_view property, const std::uint8_t* content,
                                               const std::uint8_t* finish) {
                    // Steps back over the eight-byte header, so the whole box is kept and can be
                    // written into a new file unchanged.
                    const char* whole = reinterpret_cast<const char*>(content) - 8;
                    properties.emplace_back(std::string(property),
                                            std::string(whole, static_cast<std::size_t>(finish - content) + 8));
                    return true;
                });
            if (inner != "ipma") return true;
            field(from, stop, 4, skipped);
            field(from, stop, 4, count);
            for (std::uint64_t each = 0; each < count; ++each) {
                std::uint64_t id = 0;
                std::uint64_t many = 0;
                field(from, stop, 2, id);
                field(from, stop, 1, many);
                for (std::uint64_t one = 0; one < many; ++one) {
                    std::uint64_t index = 0;
                    field(from, stop, 1, index);
                    // The top bit marks the property as essential; the low seven are its number,
                    // so 0x83 means property 3.
                    associated[id].push_back(index & 0x7f);
                }
            }
            return true;
        });
    };
    eachBox(begin, end, [&](std::string_view type, const std::uint8_t* at, const std::uint8_t* last) {
        // The meta box has four bytes of version and flags before its first inner box.
        if (type == "meta") eachBox(at + 4, last, meta);
        return true;
    });
    for (const auto& [id, type] : types) {
        if (type != "hvc1" || !extents.contains(id)) continue;
        Coded coded;
        const auto [offset, length] = extents[id];
        // An extent reaching past the end of the file gives up at once, without trying later
        // items.
        if (offset + length > heic.size()) return std::nullopt;
        coded.data = heic.substr(offset, length);
        for (const std::uint64_t index : associated[id]) {
            // Properties count from one; zero stands for none.
            if (index == 0 || index > properties.size()) continue;
            const auto& [property, whole] = properties[index - 1];
            if (property == "hvcC") coded.configuration = whole;
            if (property == "ispe") {
                // Width and height follow the eight-byte header and four bytes of version and
                // flags.
                const auto* at = reinterpret_cast<const std::uint8_t*>(whole.data()) + 12;
                coded.width = HeifBoxes::bigEndian(at);
                coded.height = HeifBoxes::bigEndian(at + 4);
            }
        }
        if (!coded.configuration.empty() && coded.width > 0) return coded;
    }
    return std::nullopt;
}

// An identical box is stored once and shared: two items of 64 by 64 get the same number. Numbers
// must stay within 127, as the file writes them in seven bits.
int HeifBuilder::property(const std::string& box)
{
    for (std::size_t at = 0; at < properties_.size(); ++at)
        if (properties_[at] == box) return static_cast<int>(at) + 1;
    properties_.push_back(box);
    return static_cast<int>(properties_.size());
}

// A width or height of zero takes the picture's own, so a test can declare a size other than the
// coded one. The data goes to mdat, and the item's number is returned.
std::uint32_t HeifBuilder::coded(const Coded& picture, std::uint32_t width, std::uint32_t height)
{
    Item item{"hvc1", {property(picture.configuration),
                       property(sizeProperty(width ? width : picture.width, height ? height : picture.height))},
              {}, picture.data, false};
    items_.push_back(std::move(item));
    return static_cast<std::uint32_t>(items_.size());
}

// The inputs are numbers of other items, written as dimg references in the order given. The
// descriptor is the item's data and goes to idat.
std::uint32_t HeifBuilder::derived(const char* type, std::uint32_t width, std::uint32_t height,
                                   const std::vector<std::uint32_t>& inputs, const std::string& descriptor)
{
    items_.push_back(Item{type, {property(sizeProperty(width, height))}, inputs, descriptor, true});
    return static_cast<std::uint32_t>(items_.size());
}

// Rows and columns are stored less one: 2 rows of 3 columns are written as 1 and 2. Zero flags
// mean the two sizes take 16 bits each.
std::string HeifBuilder::gridDescriptor(int rows, int columns, std::uint32_t width, std::uint32_t height)
{
    return std::string(2, '\0') + static_cast<char>(rows - 1) + static_cast<char>(columns - 1) + sixteen(width) +
           sixteen(height);
}

// The eight zero bytes are the canvas fill colour, and the last four place a single input at 0,0;
// more inputs would need four more bytes each.
std::string HeifBuilder::overlayDescriptor(std::uint32_t width, std::uint32_t height)
{
    return std::string(2, '\0') + std::string(8, '\0') + sixteen(width) + sixteen(height) + std::string(4, '\0');
}

// Offsets, lengths and base offsets are declared zero bytes wide, so an extent adds nothing to the
// file. 1000 items of 65535 extents claim 65,535,000 extents in 10,000 bytes of entries.
std::string HeifBuilder::extentsOfNoBytes(std::uint32_t items, std::uint16_t extents)
{
    // Version 2: four-byte item identifiers and count; each item's method, reference and count.
    std::string locations = sixteen(0) + bigEndian(items);
    for (std::uint32_t id = 1; id <= items; ++id) locations += bigEndian(id) + sixteen(0) + sixteen(0) + sixteen(extents);
    return box("ftyp", "heic" + bigEndian(0) + "mif1heic") +
           fullBox("meta", 0,
                   fullBox("hdlr", 0, bigEndian(0) + "pict" + std::string(13, '\0')) + fullBox("pitm", 0, sixteen(1)) +
                       fullBox("iloc", 2, locations));
}

std::string HeifBuilder::file(std::uint32_t primary) const
{
    const std::string ftyp = box("ftyp", "heic" + bigEndian(0) + "mif1heic");
    std::string infos;
    std::string references;
    std::string associations;
    std::string idat;
    for (std::size_t at = 0; at < items_.size(); ++at) {
        const Item& item = items_[at];
        const auto id = static_cast<std::uint32_t>(at + 1);
        infos += fullBox("infe", 2, sixteen(id) + sixteen(0) + item.type + std::string(1, '\0'));
        if (!item.inputs.empty()) {
            std::string targets = sixteen(id) + sixteen(static_cast<std::uint32_t>(item.inputs.size()));
            for (const std::uint32_t input : item.inputs) targets += sixteen(input);
            references += box("dimg", targets);
        }
        associations += sixteen(id) + static_cast<char>(item.properties.size());
        // The high bit marks each property as essential.
        for (const int index : item.properties) associations += static_cast<char>(0x80 | index);
    }
    std::string container;
    for (const std::string& each : properties_) container += each;
    const std::string properties =
        box("iprp", box("ipco", container) +
                        fullBox("ipma", 0, bigEndian(static_cast<std::uint32_t>(items_.size())) + associations));
    // The locations, whose file offsets depend on the size of the meta box they are in: made twice.
    const auto meta = [&](std::uint32_t dataStart) {
        std::string locations = sixteen(0x4440) + sixteen(static_cast<std::uint32_t>(items_.size()));
        std::uint32_t inFile = dataStart;
        std::uint32_t inIdat = 0;
        for (std::size_t at = 0; at < items_.size(); ++at) {
            const Item& item = items_[at];
            // Each store has its own running offset, from the start of the file or of idat's
            // content. With data of 10 bytes in mdat, 8 in idat and 20 in mdat, the offsets are
            // dataStart, 0 and dataStart + 10. The loops that join the data must keep this same
            // item order.
            std::uint32_t& offset = item.inIdat ? inIdat : inFile;
            locations += sixteen(static_cast<std::uint32_t>(at + 1)) + sixteen(item.inIdat ? 1 : 0) + sixteen(0) +
                         bigEndian(0) + sixteen(1) + bigEndian(offset) +
                         bigEndian(static_cast<std::uint32_t>(item.data.size()));
            offset += static_cast<std::uint32_t>(item.data.size());
        }
        std::string stored;
        for (const Item& item : items_)
            if (item.inIdat) stored += item.data;
        return fullBox("meta", 0,
                       fullBox("hdlr", 0, bigEndian(0) + "pict" + std::string(13, '\0')) +
                           fullBox("pitm", 0, sixteen(primary)) + fullBox("iloc", 1, locations) +
                           fullBox("iinf", 0, sixteen(static_cast<std::uint32_t>(items_.size())) + infos) +
                           (references.empty() ? std::string() : fullBox("iref", 0, references)) + properties +
                           box("idat", stored));
    };
    // Offsets take four bytes whatever their value, so a trial with 0 has the final size. The data
    // then starts after ftyp, meta and the eight-byte header of mdat.
    const std::size_t metaSize = meta(0).size();
    std::string coded;
    for (const Item& item : items_)
        if (!item.inIdat) coded += item.data;
    return ftyp + meta(static_cast<std::uint32_t>(ftyp.size() + metaSize + 8)) + box("mdat", coded);
}

}  // namespace tarnel::testing
