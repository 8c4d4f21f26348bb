#include "app/platform/IsolatedPDFPages.h"

#include "app/pdfpages/PDFPageWire.h"
#include "app/platform/ModuleDigests.h"
#include "core/shell/InstallLayout.h"
#include "core/shell/ModuleFile.h"

#include <QThreadPool>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tarnel {

namespace {

using namespace PDFPageWire;
using SteadyClock = std::chrono::steady_clock;

// Time the drawing process may take beyond a drawing's own bound: forking, handing the pixels over.
constexpr std::chrono::milliseconds answerSlack(3000);
// Time a drawing process may take to load its libraries and get ready.
constexpr std::chrono::milliseconds readyBound(5000 * IsolatedPDFPages::slowdown);

// The one drawing process of this application, started when first needed and again after it was
// stopped. Its documents are given to it again after a restart. Callers take turns; one whose work
// is no longer wanted leaves the queue, or abandons its reading, at once.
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
        const Turn turn(*this, {});
        // A process that died since (or was stopped by a drawing) gets one fresh try.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Started started = running() ? Started::ready : start({});
            if (started == Started::noReader) return {IsolatedPDFPages::Outcome::noReader, {}};
            if (started == Started::otherBuild) return {IsolatedPDFPages::Outcome::otherBuild, {}};
            if (started == Started::failed) return {};
            const auto until = SteadyClock::now() + bound.time + answerSlack;
            const Header header{Command::draw, document.id(), sizeof request};
            Answer answer{};
            if (!keep(document) || !send(&header, sizeof header) || !send(&request, sizeof request) ||
                !receive(&answer, sizeof answer, until, {})) {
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
            if (image.isNull() || !receive(image.bits(), static_cast<std::size_t>(image.sizeInBytes()), until, {})) {
                stop();
                return {};
            }
            drawing.image = std::move(image);
            return drawing;
        }
        return {};
    }

    IsolatedPDFPages::Description describe(const IsolatedPDFPages::Document& document, const Describe& request,
                                           IsolatedPDFPages::Bound bound, const std::stop_token& stopped)
    {
        using Reading = IsolatedPDFPages::Description::Outcome;
        const Turn turn(*this, stopped);
        if (!turn.taken()) return {Reading::stopped, {}};
        // A wake left by a caller before this one is no stop of this reading.
        std::uint64_t wakes = 0;
        while (::read(wake_, &wakes, sizeof wakes) > 0) {
        }
        const std::stop_callback wake(stopped, [this] {
            const std::uint64_t one = 1;
            (void)!::write(wake_, &one, sizeof one);
        });
        for (int attempt = 0; attempt < 2 && !stopped.stop_requested(); ++attempt) {
            const Started started = running() ? Started::ready : start(stopped);
            if (started == Started::noReader) return {Reading::noReader, {}};
            if (started == Started::otherBuild) return {Reading::otherBuild, {}};
            if (started == Started::failed) break;
            const auto until = SteadyClock::now() + bound.time + answerSlack;
            const Header header{Command::describe, document.id(), sizeof request};
            Description answer{};
            if (!keep(document) || !send(&header, sizeof header) || !send(&request, sizeof request) ||
                !receive(&answer, sizeof answer, until, stopped)) {
                stop();
                continue;
            }
            switch (answer.outcome) {
            case Outcome::drawn:
                break;
            case Outcome::unreadable:
                return {Reading::unreadable, {}};
            case Outcome::locked:
                return {Reading::locked, {}};
            default:
                return {};
            }
            if (answer.pages < 0 || answer.pages > mostPages) {
                stop();
                return {};
            }
            std::vector<PageSize> sizes(static_cast<std::size_t>(answer.pages));
            if (!receive(sizes.data(), sizes.size() * sizeof(PageSize), until, stopped)) {
                stop();
                break;
            }
            IsolatedPDFPages::Description described{Reading::read, {}};
            described.pageSizes.reserve(answer.pages);
            for (const PageSize& page : sizes) described.pageSizes.append(QSizeF(page.width, page.height));
            return described;
        }
        if (stopped.stop_requested()) return {Reading::stopped, {}};
        return {};
    }

    void useProgram(std::filesystem::path program)
    {
        const Turn turn(*this, {});
        stop();
        chosen_ = std::move(program);
    }

    // Never waits for a turn: a caller holding one tells the process as it leaves.
    void forget(std::uint32_t document)
    {
        {
            const std::lock_guard lock(mutex_);
            forgotten_.push_back(document);
            if (busy_) return;
            busy_ = true;
        }
        release();
    }

private:
    // The drawing process for one caller at a time; a caller that is stopped while it waits for its
    // turn leaves without one.
    class Turn {
    public:
        Turn(DrawingProcess& process, const std::stop_token& stop) : process_(process), taken_(process.take(stop)) {}
        ~Turn()
        {
            if (taken_) process_.release();
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

        bool taken() const { return taken_; }

    private:
        DrawingProcess& process_;
        bool taken_;
    };

    bool take(const std::stop_token& stop)
    {
        std::unique_lock lock(mutex_);
        if (!turns_.wait(lock, stop, [this] { return !busy_; })) return false;
        busy_ = true;
        return true;
    }

    // Ends a turn, once the documents forgotten meanwhile are forgotten by the process too.
    void release()
    {
        for (;;) {
            std::vector<std::uint32_t> forgotten;
            {
                const std::lock_guard lock(mutex_);
                forgotten.swap(forgotten_);
                if (forgotten.empty()) {
                    busy_ = false;
                    break;
                }
            }
            for (const std::uint32_t document : forgotten) {
                if (kept_.erase(document) == 0 || !running()) continue;
                const Header header{Command::forget, document, 0};
                if (!send(&header, sizeof header)) stop();
            }
        }
        // Every waiter looks: one that was stopped meanwhile takes no turn.
        turns_.notify_all();
    }

    DrawingProcess() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

    bool running() const { return fd_ >= 0; }

    enum class Started {
        ready,
        noReader,    // missing, not a program, or ended (or said something else) before it was ready
        otherBuild,  // of another build: an update under a running Tarnel
        failed,      // no room to run it, or the caller was stopped meanwhile
    };

    Started start(const std::stop_token& stopped)
    {
        const std::string path = (chosen_ ? *chosen_ : IsolatedPDFPages::program()).string();
        if (path.empty()) return Started::noReader;
        // Only the reader this build made: one of another (an update under a running Tarnel, a
        // sanitized build's) speaks another wire format, and one whose inside is zeros dies loading.
        // The file checked is the one run, through its descriptor: an update renames each new file in.
        ModuleFile::Opened reader =
            ModuleFile::open(path, ModuleFile::runningIdentity(), ModuleDigests::pdfPages(), ModuleFile::Kind::program);
        if (reader.verdict == ModuleFile::Verdict::otherBuild) return Started::otherBuild;
        if (reader.verdict != ModuleFile::Verdict::sound) return Started::noReader;
        // Above the three the process is given, which would replace it before it runs.
        if (reader.file.get() <= 2) reader.file.reset(::fcntl(reader.file.get(), F_DUPFD_CLOEXEC, 3));
        const std::string checked = ModuleFile::descriptorPath(reader.file.get());
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return Started::failed;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
        // What a stopped drawing prints (a sanitizer's report of its own memory bound) is no news,
        // and the drawing process keeps no output of ours open after we are gone.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* arguments[] = {const_cast<char*>(path.c_str()), nullptr};
        pid_t pid = 0;
        const int failed = ::posix_spawn(&pid, checked.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (failed != 0) {
            ::close(ends[0]);
            return failed == EAGAIN || failed == ENOMEM ? Started::failed : Started::noReader;
        }
        fd_ = ends[0];
        pid_ = pid;
        kept_.clear();
        Ready ready{};
        if (receive(&ready, sizeof ready, SteadyClock::now() + readyBound, stopped) && ready.magic == readyMagic)
            return Started::ready;
        stop();
        return stopped.stop_requested() ? Started::failed : Started::noReader;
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

    // Gives the drawing process the document's bytes unless it holds them already.
    bool keep(const IsolatedPDFPages::Document& document)
    {
        if (kept_.contains(document.id())) return true;
        const Header keep{Command::keep, document.id(), static_cast<std::uint64_t>(document.bytes().size())};
        if (!send(&keep, sizeof keep) || !send(document.bytes().constData(), document.bytes().size())) return false;
        kept_.insert(document.id());
        return true;
    }

    bool send(const void* from, std::size_t size) { return sendAll(fd_, from, size); }

    // False at the time limit, once the process is gone, or once `stopped` is requested.
    bool receive(void* into, std::size_t size, SteadyClock::time_point until, const std::stop_token& stopped)
    {
        auto* bytes = static_cast<char*>(into);
        while (size > 0) {
            if (stopped.stop_requested()) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now()).count();
            if (left <= 0) return false;
            // The wake is watched only by a caller that can be stopped.
            pollfd entries[2]{{fd_, POLLIN, 0}, {stopped.stop_possible() ? wake_ : -1, POLLIN, 0}};
            const int ready = ::poll(entries, 2, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0 || entries[1].revents != 0) return false;
            const ssize_t got = ::recv(fd_, bytes, size, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            bytes += got;
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }

    std::mutex mutex_;
    std::condition_variable_any turns_;
    bool busy_ = false;
    std::vector<std::uint32_t> forgotten_;
    // Written when a waiting caller is stopped: its wait on the process ends.
    const int wake_;
    int fd_ = -1;
    pid_t pid_ = 0;
    std::set<std::uint32_t> kept_;
    // The program chosen in place of the installed one.
    std::optional<std::filesystem::path> chosen_;
};

std::atomic<std::uint32_t> nextDocument{1};

std::atomic<std::chrono::milliseconds::rep> readingTime{IsolatedPDFPages::readingBound.time.count()};
std::atomic<std::chrono::milliseconds::rep> pageTime{IsolatedPDFPages::pageBound.time.count()};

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

IsolatedPDFPages::Description IsolatedPDFPages::Document::describe(std::stop_token stop, Bound bound) const
{
    const Describe request{static_cast<std::uint32_t>(bound.time.count()), bound.memoryBytes};
    return DrawingProcess::shared().describe(*this, request, bound, stop);
}

IsolatedPDFPages::Bound IsolatedPDFPages::defaultReadingBound()
{
    return {std::chrono::milliseconds(readingTime.load()), readingBound.memoryBytes};
}

IsolatedPDFPages::Bound IsolatedPDFPages::defaultPageBound()
{
    return {std::chrono::milliseconds(pageTime.load()), pageBound.memoryBytes};
}

void IsolatedPDFPages::useBoundTimes(std::chrono::milliseconds reading, std::chrono::milliseconds page)
{
    readingTime = reading.count();
    pageTime = page.count();
}

QThreadPool& IsolatedPDFPages::waitingThread()
{
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool();  // kept for the process's life: a drawing may still run at exit
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

std::optional<std::string_view> IsolatedPDFPages::readerProblem(Description::Outcome outcome)
{
    if (outcome == Description::Outcome::noReader) return noReaderSentence;
    if (outcome == Description::Outcome::otherBuild) return ModuleFile::otherBuildSentence();
    return std::nullopt;
}

std::filesystem::path IsolatedPDFPages::program() { return programBeside(InstallLayout::runningExecutable()); }

std::filesystem::path IsolatedPDFPages::programBeside(const std::filesystem::path& executable)
{
    return InstallLayout::findOrBuilt(executable, "tarnel-pdf-pages", TARNEL_PDF_PAGES_BUILT);
}

void IsolatedPDFPages::useProgram(std::filesystem::path program)
{
    DrawingProcess::shared().useProgram(std::move(program));
}

}  // namespace tarnel
