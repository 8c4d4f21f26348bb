// Run by the build once Tarnel's modules are linked: writes the header that the program opening them
// is compiled with, the digest of what the loader maps of each (see ModuleFile::loadedDigest).
//   tarnel_module_digests <header> <NAME>=<file>…
// The header is replaced only when its text changes.
#include "core/shell/ModuleFile.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: tarnel_module_digests <header> <NAME>=<file>...\n";
        return 2;
    }
    std::string text = "// Made by tarnel_module_digests at build time.\n#pragma once\n\n";
    for (int index = 2; index < argc; ++index) {
        const std::string_view argument = argv[index];
        const std::size_t equals = argument.find('=');
        if (equals == std::string_view::npos) {
            std::cerr << "tarnel_module_digests: " << argument << " names no file.\n";
            return 2;
        }
        const std::string file(argument.substr(equals + 1));
        const auto digest = tarnel::ModuleFile::loadedDigest(file);
        if (!digest) {
            std::cerr << "tarnel_module_digests: " << file << " is no shared object of this machine.\n";
            return 1;
        }
        text += "#define TARNEL_" + std::string(argument.substr(0, equals)) + "_DIGEST \"" + *digest + "\"\n";
    }
    const std::string header = argv[1];
    std::ostringstream was;
    was << std::ifstream(header, std::ios::binary).rdbuf();
    if (was.str() == text) return 0;
    std::ofstream(header, std::ios::binary | std::ios::trunc) << text;
    return 0;
}
