/*
 * Sends whole inputs through a real pipe into InputLines and compares the sequence that comes out:
 * each kept line, a marker for each line over the limit, and the end. readAll turns every outcome
 * into a string, so a case is just an input and an expected vector. The writing runs on a second
 * thread because a pipe holds a limited amount, and the reader has to drain it while the writer is
 * still at work.
 */
#include "core/mcp/InputLines.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <thread>

namespace tarnel {
namespace {

// What a reader with `limit` makes of `input` written to a pipe: each line, "<too long>" or "<end>".
std::vector<std::string> readAll(const std::string& input, std::size_t limit)
{
    int pipe[2];
    if (::pipe(pipe) != 0) return {"<no pipe>"};
    // A write may take fewer bytes than offered, so the loop goes on from where the last one
    // stopped. Closing the write end afterwards is what lets the reader come to `ended`; with it
    // open the loop below would wait for more.
    std::thread writer([&input, fd = pipe[1]] {
        std::size_t written = 0;
        while (written < input.size()) {
            const ssize_t count = ::write(fd, input.data() + written, input.size() - written);
            if (count <= 0) break;
            written += static_cast<std::size_t>(count);
        }
        ::close(fd);
    });
    InputLines lines(pipe[0], limit);
    std::vector<std::string> read;
    std::string line;
    for (;;) {
        const InputLines::Next next = lines.next(line);
        if (next == InputLines::Next::ended) break;
        read.push_back(next == InputLines::Next::tooLong ? "<too long>" : line);
    }
    read.push_back("<end>");
    // The thread uses `input` by reference and has to be joined before its object is destroyed.
    writer.join();
    ::close(pipe[0]);
    return read;
}

TEST(InputLines, LinesAndTheirEnds)
{
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> expected;
    };
    // The limit is 8 and counts the line without its end: "12345678" followed by a carriage return
    // and a line feed is kept, nine digits are not. After a line that is too long, the next one is
    // read whole again.
    const std::vector<Case> cases = {
        {"nothing", "", {"<end>"}},
        {"feeds", "a\nbc\n\n", {"a", "bc", "", "<end>"}},
        {"crlf", "a\r\nb\r\n\r\n", {"a", "b", "", "<end>"}},
        {"lone carriage return inside", "a\rb\n", {"a\rb", "<end>"}},
        {"last line without a feed", "a\nlast", {"a", "last", "<end>"}},
        {"at the limit", "12345678\n1234567\r\n", {"12345678", "1234567", "<end>"}},
        {"at the limit with crlf", "12345678\r\n", {"12345678", "<end>"}},
        {"over the limit", "123456789\nnext\n", {"<too long>", "next", "<end>"}},
        {"over the limit before a crlf", "123456789\r\nnext\n", {"<too long>", "next", "<end>"}},
        {"over the limit at the end", "ok\n123456789", {"ok", "<too long>", "<end>"}},
    };
    for (const Case& entry : cases) EXPECT_EQ(readAll(entry.input, 8), entry.expected) << entry.name;
}

TEST(InputLines, ALineLongerThanTheBufferAndOneOverTheLimitAcrossManyReads)
{
    // Both lines are longer than a Linux pipe holds by default (64 KiB), so they arrive in several
    // reads. The second is one character over the limit of 3,000,000.
    const std::string kept(200'000, 'k');
    const std::string dropped(3'000'001, 'd');
    EXPECT_EQ(readAll(kept + "\n" + dropped + "\n" + "after\n", 3'000'000),
              (std::vector<std::string>{kept, "<too long>", "after", "<end>"}));
}

}  // namespace
}  // namespace tarnel
