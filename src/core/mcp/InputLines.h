#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarnel {

// The lines of a file descriptor (standard input of the quoting server), each without its line
// end: a line feed, or a carriage return and a line feed. A line longer than the limit is read to
// its end without being kept, so no input, however long its lines, holds more than the limit.
class InputLines {
public:
    enum class Next { line, tooLong, ended };

    InputLines(int fd, std::size_t limit);

    // The next line into `line`; `tooLong` for a line over the limit (`line` is then empty), and
    // `ended` once the input has ended. A last line without a line feed is a line.
    Next next(std::string& line);

private:
    bool fill();

    int fd_;
    std::size_t limit_;
    std::vector<char> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

}  // namespace tarnel
