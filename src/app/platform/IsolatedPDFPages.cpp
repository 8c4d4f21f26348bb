#include "app/platform/IsolatedPDFPages.h"

#include "app/pdfpages/PDFPageWire.h"
#include "core/shell/InstallLayout.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarnel {

namespace {

using namespace PDFPageWire;
using SteadyClock = std::chrono::steady_clock;

// Time the drawing process may take beyond a drawing's own bound: forking, handing the pixels over.
constexpr std::chrono::milliseconds answerSlack(3000);

// The one drawing process of this application, started when first needed and again after it was
// stopped. Its documents are given to it again after a restart.
class DrawingProcess {
public:
    static DrawingProcess& shared()
    {
        // Kept for the application's life (a drawing may still run at exit); when the application
        // ends, the process's input ends, and so does the process.
        static DrawingProcess* const process = new DrawingProcess();
        return *process;
    }

    IsolatedPDFPages::Drawing draw(const IsolatedPDFPages::Document& document, const Draw& request,
                                   IsolatedPDFPages::Bound bound)
    {
        const std::lock_guard lock(mutex_);
        // A process that died since (or was stopped by a drawing) gets one fresh try.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!running() && !start()) return {};
            const auto until = SteadyClock::now() + bound.time + answerSlack;
            if (!kept_.contains(document.id())) {
                const Header keep{Command::keep, document.id(), static_cast<std::uint64_t>(document.bytes().size())};
                if (!send(&keep, sizeof keep) || !send(document.bytes().constData(), document.bytes().size())) {
                    stop();
                    continue;
                }
                kept_.insert(document.id());
            }
            const Header header{Command::draw, document.id(), sizeof request};
            Answer answer{};
            if (!send(&header, sizeof header) || !send(&request, sizeof request) ||
                !receive(&answer, sizeof answer, until)) {
                stop();
                continue;
            }
            IsolatedPDFPages::Drawing drawing;
            drawing.outcome = answer.outcome == Outcome::drawn        ? IsolatedPDFPages::Outcome::drawn
                              : answer.outcome == Outcome::unreadable ? IsolatedPDFPages::Outcome::unreadable
                                                                      : IsolatedPDFPages::Outcome::overBound;
            if (drawing.outcome != IsolatedPDFPages::Outcome::drawn) return drawing;
            if (answer.width != request.width || answer.height != request.height) {
                stop();
                return {};
            }
            // Four bytes a pixel leave no padding at the rows' ends: the pixels arrive in one piece.
            QImage image(answer.width, answer.height, QImage::Format_ARGB32);
            if (image.isNull() || !receive(image.bits(), static_cast<std::size_t>(image.sizeInBytes()), until)) {
                stop();
                return {};
            }
            drawing.image = std::move(image);
            return drawing;
        }
        return {};
    }

    void forget(std::uint32_t document)
    {
        const std::lock_guard lock(mutex_);
        if (kept_.erase(document) == 0 || !running()) return;
        const Header header{Command::forget, document, 0};
        if (!send(&header, sizeof header)) stop();
    }

private:
    DrawingProcess() = default;

    bool running() const { return fd_ >= 0; }

    bool start()
    {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
        // What a stopped drawing prints (a sanitizer's report of its own memory bound) is no news,
        // and the drawing process keeps no output of ours open after we are gone.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string path = IsolatedPDFPages::program().string();
        char* arguments[] = {const_cast<char*>(path.c_str()), nullptr};
        pid_t pid = 0;
        const int failed = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (failed != 0) {
            ::close(ends[0]);
            return false;
        }
        fd_ = ends[0];
        pid_ = pid;
        kept_.clear();
        return true;
    }

    void stop()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        pid_ = 0;
        kept_.clear();
    }

    bool send(const void* from, std::size_t size) { return sendAll(fd_, from, size); }

    bool receive(void* into, std::size_t size, SteadyClock::time_point until)
    {
        auto* bytes = static_cast<char*>(into);
        while (size > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now()).count();
            if (left <= 0) return false;
            pollfd entry{fd_, POLLIN, 0};
            const int ready = ::poll(&entry, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return false;
            const ssize_t got = ::recv(fd_, bytes, size, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            bytes += got;
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }

    std::mutex mutex_;
    int fd_ = -1;
    pid_t pid_ = 0;
    std::set<std::uint32_t> kept_;
};

std::atomic<std::uint32_t> nextDocument{1};

}  // namespace

IsolatedPDFPages::Document::Document(QByteArray bytes) : id_(nextDocument++), bytes_(std::move(bytes)) {}

IsolatedPDFPages::Document::~Document() { DrawingProcess::shared().forget(id_); }

IsolatedPDFPages::Drawing IsolatedPDFPages::Document::draw(int page, QSize pageSize, QRect part, Bound bound) const
{
    const Draw request{page,
                       pageSize.width(),
                       pageSize.height(),
                       part.x(),
                       part.y(),
                       part.width(),
                       part.height(),
                       static_cast<std::uint32_t>(bound.time.count()),
                       bound.memoryBytes};
    return DrawingProcess::shared().draw(*this, request, bound);
}

IsolatedPDFPages::Drawing IsolatedPDFPages::Document::draw(int page, QSize pageSize, Bound bound) const
{
    return draw(page, pageSize, QRect(QPoint(0, 0), pageSize), bound);
}

std::filesystem::path IsolatedPDFPages::program()
{
    // Tests and benchmarks, whose executables live elsewhere in the build, use the one it built.
    const std::filesystem::path installed =
        InstallLayout::find(InstallLayout::runningExecutable(), "tarnel-pdf-pages");
    if (!installed.empty() && ::access(installed.c_str(), X_OK) == 0) return installed;
    return TARNEL_PDF_PAGES_BUILT;
}

}  // namespace tarnel
