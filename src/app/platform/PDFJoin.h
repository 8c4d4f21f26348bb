#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading and joining whole PDF files in memory, through qpdf in a module of its own, opened when a
// package's PDF is first put together. Without the module no bytes open and nothing is joined.
namespace tarnel::PDFJoin {

inline constexpr std::string_view cannotJoin = "The package PDF could not be put together.";

// Why no PDF can be read or joined here, as a sentence (the module cannot be opened); nothing when
// it can.
std::optional<std::string> unavailable();

// The number of pages; none when the bytes are not a PDF a reader can open.
std::optional<int> pageCount(std::string_view bytes);
// Every page of each file, in order, as one PDF; none when a file cannot be opened or the joined
// file cannot be written.
std::optional<std::string> joined(const std::vector<std::string_view>& files);

}  // namespace tarnel::PDFJoin
