/*
 * Runs the executable as a child process with its standard input and output on two pipes. send and
 * write push bytes in, readLine collects bytes in buffer_ until a line is complete, and finish
 * closes the input and waits for the child to end. The memory and mapping figures come from /proc
 * by process number, so they have to be asked for before finish, which resets pid_.
 */
#include "McpProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace tarnel::testing {

McpProcess::McpProcess(const std::vector<std::string>& arguments, const std::filesystem::path& home)
{
    int in[2];
    int out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    // The child drops its copies of the parent's ends: holding in[1] open, it would never see its
    // own input end. Storage and configuration are pointed into `home`, and 127, the shell's
    // status for a command not found, reports a failed execv.
    if (pid_ == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(in[1]);
        ::close(out[0]);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        // execv wants writable, null-terminated pointers, so the arguments are copied into strings
        // that live until the program is replaced.
        std::vector<char*> argv;
        std::string program = TARNEL_EXECUTABLE;
        argv.push_back(program.data());
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // The parent has closed the child's ends by now; with out[1] still open here, reading would
    // not see the end when the child exits.
    input_ = in[1];
    output_ = out[0];
}

McpProcess::~McpProcess()
{
    // After an explicit finish() pid_ is -1, so the child is not waited for twice.
    if (pid_ > 0) finish();
    if (output_ >= 0) ::close(output_);
}

void McpProcess::send(const std::string& line) { write(line + "\n"); }

long McpProcess::peakResidentKB() const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    // The line reads like "VmHWM:   5120 kB"; stol skips the blanks and stops at the unit, giving
    // 5120.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return -1;
}

std::vector<std::string> McpProcess::mappedFiles() const
{
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    std::vector<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        // Anonymous mappings have no path and are passed over. A library has a line for each
        // mapped segment, hence the check for duplicates.
        const auto path = line.find('/');
        if (path == std::string::npos) continue;
        std::string file = line.substr(path);
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
    }
    return files;
}

void McpProcess::write(std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(input_, bytes.data() + written, bytes.size() - written);
        if (count <= 0) throw std::runtime_error("write");
        written += static_cast<std::size_t>(count);
    }
}

std::optional<std::string> McpProcess::readLine()
{
    for (;;) {
        // One read can bring several replies or part of one; what follows the line feed stays in
        // buffer_ for the next call.
        const auto end = buffer_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        pollfd entry{output_, POLLIN, 0};
        // The 20 seconds apply to each wait for more bytes, not to the whole line. The end of the
        // output gives nothing as well.
        if (::poll(&entry, 1, 20'000) != 1) return std::nullopt;
        char chunk[65536];
        const ssize_t count = ::read(output_, chunk, sizeof chunk);
        if (count <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(count));
    }
}

int McpProcess::finish()
{
    // The end of its input is what tells the server to stop, so this has to come before the wait.
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by a signal has no exit status and gives -1, which no test expecting 0
    // accepts.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tarnel::testing
