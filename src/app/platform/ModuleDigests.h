#pragma once

#include <string_view>

// The digests of what the loader maps of the modules and the PDF reader this build made, recorded
// once they were linked (cmake/ModuleDigests.cmake): ModuleFile::check compares them before a
// module is opened or the reader started.
namespace tarnel::ModuleDigests {

std::string_view dictation();
std::string_view heif();
std::string_view pdfJoin();
std::string_view pdfPages();

}  // namespace tarnel::ModuleDigests
