// `tarnel-pdf-pages`: the process that draws PDF pages for the application, so that a page whose
// drawing would take gigabytes or minutes costs the application nothing. It keeps the documents it
// is given and, for each drawing, forks a child that bounds its own time and address space, draws
// into memory shared with this process, and ends; a child that runs past its bound is ended by
// the system and the page is answered as over the bound. This process itself draws nothing, so it
// stays small and single-threaded, and forking it is safe.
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
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace tarnel::PDFPageWire;

constexpr int channel = 0;
constexpr int unreadableExit = 3;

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

// The child's bounds: its address space may grow by the drawing's memory, and the system ends it
// once the drawing's time has passed (by the clock, and by processor time as a second guard).
void bound(const Draw& request)
{
    const rlim_t space = addressSpace() + request.memoryBytes;
    const rlimit memory{space, space};
    ::setrlimit(RLIMIT_AS, &memory);
    const timeval span{static_cast<time_t>(request.milliseconds / 1000),
                       static_cast<suseconds_t>(request.milliseconds % 1000) * 1000};
    const itimerval timer{{0, 0}, span};
    ::signal(SIGALRM, SIG_DFL);
    ::setitimer(ITIMER_REAL, &timer, nullptr);
    rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    const auto seconds = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                         static_cast<rlim_t>(std::ceil(request.milliseconds / 1000.0)) + 1;
    const rlimit processor{seconds, seconds + 1};
    ::setrlimit(RLIMIT_CPU, &processor);
}

// In the child: draws into `pixels` and gives the exit status.
int drawHere(const QByteArray& bytes, const Draw& request, uchar* pixels)
{
    bound(request);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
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
    return 0;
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
    const pid_t child = ::fork();
    if (child == 0) ::_exit(drawHere(*bytes, request, static_cast<uchar*>(shared)));
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Outcome outcome = Outcome::overBound;
    if (child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        outcome = Outcome::drawn;
    else if (child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == unreadableExit)
        outcome = Outcome::unreadable;
    const bool told = answer(outcome, request, static_cast<const uchar*>(shared));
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
        default:
            return 1;
        }
    }
}
