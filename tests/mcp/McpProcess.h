#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel::testing {

// The real tarnel executable started with the given arguments, its standard input and output on
// pipes, its storage and configuration in the given home.
class McpProcess {
public:
    McpProcess(const std::vector<std::string>& arguments, const std::filesystem::path& home);
    ~McpProcess();
    McpProcess(const McpProcess&) = delete;
    McpProcess& operator=(const McpProcess&) = delete;

    void send(const std::string& line);
    // Writes `bytes` as they are, without a line end.
    void write(std::string_view bytes);
    // The most memory the process has had resident so far, in kilobytes.
    long peakResidentKB() const;
    // The files the process has mapped (its executable and the libraries it loaded), each once.
    std::vector<std::string> mappedFiles() const;
    // The next reply line; nothing when none comes within a generous guard time.
    std::optional<std::string> readLine();
    // Closes standard input and returns the exit status.
    int finish();

private:
    int pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffer_;
};

}  // namespace tarnel::testing
