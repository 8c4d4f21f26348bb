#pragma once

#include <filesystem>

namespace tarnel {

// Where the hand-off channel lives: a private folder with the key file and the socket.
struct QuoteHandOffPlace {
    std::filesystem::path directory;

    std::filesystem::path keyFile() const { return directory / "handoff.json"; }
    std::filesystem::path socket() const { return directory / "tarnel.sock"; }

    // The "Handoff" folder of this installation's storage folder, the same for the application
    // and the quoting server of one build and user.
    static QuoteHandOffPlace current();
};

}  // namespace tarnel
