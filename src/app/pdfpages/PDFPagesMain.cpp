// `tarnel-pdf-pages`: the process that reads and draws PDFs for the application, so that a file
// whose reading loops for ever, or whose page would take gigabytes or minutes to draw, costs the
// application nothing. It keeps the documents it is given and, for each reading or drawing, forks a
// child that bounds its own time and address space, reads or draws into memory shared with this
// process, and ends; a child that runs past its bound is ended by the system and the request is
// answered as over the bound. This process itself reads and draws nothing, so it stays small and
// single-threaded, and forking it is safe.
#include "app/pdfpages/PDFPageWire.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace tarnel::PDFPageWire;

constexpr int channel = 0;
// A child's exit statuses; any other end (a signal, a sanitizer's report) is over the bound.
constexpr int doneExit = 0;
constexpr int unreadableExit = 3;
constexpr int lockedExit = 4;
constexpr int overBoundExit = 5;

bool readExactly(void* into, std::size_t size)
{
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::read(channel, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeExactly(const void* from, std::size_t size) { return sendAll(channel, from, size); }

// The process's address space now, in bytes.
std::uint64_t addressSpace()
{
    unsigned long long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// The child's bounds: its address space may grow by `memoryBytes`, and the system ends it once
// `milliseconds` have passed (by the clock, and by processor time as a second guard).
void bound(std::uint32_t milliseconds, std::uint64_t memoryBytes)
{
    const rlim_t space = addressSpace() + memoryBytes;
    const rlimit memory{space, space};
    ::setrlimit(RLIMIT_AS, &memory);
    const timeval span{static_cast<time_t>(milliseconds / 1000), static_cast<suseconds_t>(milliseconds % 1000) * 1000};
    const itimerval timer{{0, 0}, span};
    ::signal(SIGALRM, SIG_DFL);
    ::setitimer(ITIMER_REAL, &timer, nullptr);
    rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    const auto seconds = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                         static_cast<rlim_t>(std::ceil(milliseconds / 1000.0)) + 1;
    const rlimit processor{seconds, seconds + 1};
    ::setrlimit(RLIMIT_CPU, &processor);
}

// Runs `work` (which gives an exit status) in a bounded child and waits for it to end.
template <class Work>
Outcome inBoundedChild(std::uint32_t milliseconds, std::uint64_t memoryBytes, Work work)
{
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        // The application stops this process when it no longer waits for an answer; the child
        // ends with it rather than running on to its bound.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        bound(milliseconds, memoryBytes);
        ::_exit(work());
    }
    if (child < 0) return Outcome::overBound;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status)) return Outcome::overBound;
    switch (WEXITSTATUS(status)) {
    case doneExit:
        return Outcome::drawn;
    case unreadableExit:
        return Outcome::unreadable;
    case lockedExit:
        return Outcome::locked;
    default:
        return Outcome::overBound;
    }
}

// The document read from its bytes, in a child.
void load(QPdfDocument& document, QBuffer& buffer, const QByteArray& bytes)
{
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
}

// In the child: draws into `pixels` and gives the exit status.
int drawHere(const QByteArray& bytes, const Draw& request, uchar* pixels)
{
    QBuffer buffer;
    QPdfDocument document;
    load(document, buffer, bytes);
    if (document.status() != QPdfDocument::Status::Ready || request.page < 0 || request.page >= document.pageCount())
        return unreadableExit;
    QPdfDocumentRenderOptions options;
    options.setScaledSize(QSize(request.pageWidth, request.pageHeight));
    // Qt 6.4 scales a clipped drawing by the clip's right minus left (one pixel short of its
    // width) over the picture's width: a clip one pixel larger each way gives the exact scale.
    options.setScaledClipRect(QRect(request.x, request.y, request.width + 1, request.height + 1));
    const QImage drawn = document.render(request.page, QSize(request.width, request.height), options);
    if (drawn.isNull()) return unreadableExit;
    // Converted here only when the library gives another format: a conversion of a large picture
    // would start threads in this short-lived child.
    const QImage converted = drawn.format() == QImage::Format_ARGB32 ? drawn : drawn.convertToFormat(QImage::Format_ARGB32);
    if (converted.size() != QSize(request.width, request.height)) return unreadableExit;
    const auto row = static_cast<std::size_t>(request.width) * 4;
    for (int line = 0; line < request.height; ++line)
        std::memcpy(pixels + row * static_cast<std::size_t>(line), converted.constScanLine(line), row);
    return doneExit;
}

// In the child: the page count and the pages' sizes into `into` (the count, then the sizes).
int describeHere(const QByteArray& bytes, char* into)
{
    QBuffer buffer;
    QPdfDocument document;
    load(document, buffer, bytes);
    if (document.error() == QPdfDocument::Error::IncorrectPassword) return lockedExit;
    if (document.status() != QPdfDocument::Status::Ready) return unreadableExit;
    const int count = document.pageCount();
    if (count < 0 || count > mostPages) return overBoundExit;
    std::memcpy(into, &count, sizeof count);
    auto* sizes = reinterpret_cast<PageSize*>(into + sizeof(PageSize));
    for (int page = 0; page < count; ++page) {
        const QSizeF points = document.pagePointSize(page);
        sizes[page] = PageSize{points.width(), points.height()};
    }
    return doneExit;
}

bool answer(Outcome outcome, const Draw& request = {}, const uchar* pixels = nullptr)
{
    const Answer header{outcome, outcome == Outcome::drawn ? request.width : 0,
                        outcome == Outcome::drawn ? request.height : 0, 0};
    if (!writeExactly(&header, sizeof header)) return false;
    if (outcome != Outcome::drawn) return true;
    return writeExactly(pixels, static_cast<std::size_t>(request.width) * static_cast<std::size_t>(request.height) * 4);
}

bool draw(const QByteArray* bytes, const Draw& request)
{
    const std::int64_t area = static_cast<std::int64_t>(request.width) * request.height;
    if (!bytes || request.width <= 0 || request.height <= 0 || request.pageWidth <= 0 || request.pageHeight <= 0)
        return answer(Outcome::unreadable);
    if (area > largestDrawing) return answer(Outcome::overBound);
    const auto size = static_cast<std::size_t>(area) * 4;
    void* shared = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return answer(Outcome::overBound);
    auto* pixels = static_cast<uchar*>(shared);
    const Outcome outcome = inBoundedChild(request.milliseconds, request.memoryBytes,
                                           [&] { return drawHere(*bytes, request, pixels); });
    const bool told = answer(outcome, request, pixels);
    ::munmap(shared, size);
    return told;
}

bool describe(const QByteArray* bytes, const Describe& request)
{
    if (!bytes) {
        const Description none{Outcome::unreadable, 0};
        return writeExactly(&none, sizeof none);
    }
    // The count in the first record's place, then the sizes; pages the child never wrote are never
    // touched, so a short file costs a few pages of memory.
    const std::size_t size = sizeof(PageSize) * (static_cast<std::size_t>(mostPages) + 1);
    void* shared = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        const Description none{Outcome::overBound, 0};
        return writeExactly(&none, sizeof none);
    }
    auto* described = static_cast<char*>(shared);
    const Outcome outcome = inBoundedChild(request.milliseconds, request.memoryBytes,
                                           [&] { return describeHere(*bytes, described); });
    Description header{outcome, 0};
    if (outcome == Outcome::drawn) std::memcpy(&header.pages, described, sizeof header.pages);
    bool told = writeExactly(&header, sizeof header);
    if (told && header.pages > 0)
        told = writeExactly(described + sizeof(PageSize), sizeof(PageSize) * static_cast<std::size_t>(header.pages));
    ::munmap(shared, size);
    return told;
}

// One small page with text, drawn once here: the drawing library and its fonts are ready before
// the first child is forked, and every child inherits them.
void warmUp()
{
    QByteArray pdf = "%PDF-1.4\n";
    const QByteArray content = "BT /F1 12 Tf 2 2 Td (Tarnel) Tj ET";
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 16] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray offsets;
    int number = 0;
    for (const QByteArray& object : objects) {
        offsets += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
        pdf += QByteArray::number(++number) + " 0 obj\n" + object + "\nendobj\n";
    }
    const QByteArray table = QByteArray::number(pdf.size());
    pdf += "xref\n0 6\n0000000000 65535 f \n" + offsets + "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + table +
           "\n%%EOF\n";
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    (void)document.render(0, QSize(40, 16));
}

}  // namespace

int main()
{
    // Held for the process's life: the drawing library stays set up while a document exists.
    QPdfDocument keeper;
    warmUp();
    const Ready ready{readyMagic};
    if (!writeExactly(&ready, sizeof ready)) return 0;
    std::map<std::uint32_t, QByteArray> documents;
    for (;;) {
        Header header{};
        if (!readExactly(&header, sizeof header)) return 0;
        switch (header.command) {
        case Command::keep: {
            if (header.length > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return 1;
            QByteArray bytes(static_cast<qsizetype>(header.length), Qt::Uninitialized);
            if (!readExactly(bytes.data(), static_cast<std::size_t>(bytes.size()))) return 0;
            documents[header.document] = std::move(bytes);
            break;
        }
        case Command::forget:
            documents.erase(header.document);
            break;
        case Command::draw: {
            Draw request{};
            if (!readExactly(&request, sizeof request)) return 0;
            const auto found = documents.find(header.document);
            if (!draw(found == documents.end() ? nullptr : &found->second, request)) return 0;
            break;
        }
        case Command::describe: {
            Describe request{};
            if (!readExactly(&request, sizeof request)) return 0;
            const auto found = documents.find(header.document);
            if (!describe(found == documents.end() ? nullptr : &found->second, request)) return 0;
            break;
        }
        default:
            return 1;
        }
    }
}
