// The modules a start leaves unopened (dictation's, HEIF photos'): opened at first use from where
// the build put them, and, when one cannot be opened, the feature unavailable as it says when
// anything else it needs is missing; the application's module as `tarnel` opens it. A module cut
// short or of another build is refused before it is mapped.
#include "AppTestSupport.h"
#include "HostilePictures.h"

#include "app/models/dictation/Dictation.h"
#include "app/platform/DictationModule.h"
#include "app/platform/HeifCodec.h"
#include "app/platform/ModuleDigests.h"
#include "app/platform/OptionalModule.h"
#include "app/platform/PDFJoiner.h"
#include "app/platform/PictureDecoder.h"
#include "core/shell/InstallLayout.h"
#include "core/shell/LaunchMode.h"
#include "core/shell/ModuleFile.h"
#include "core/shell/ModuleLoad.h"
#include "support/HeldClock.h"
#include "support/RenameOnOpen.h"
#include "support/ZeroedModule.h"

#include <QColor>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace tarnel::testing {

class OptionalModuleTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anEntryIsFoundOnlyInAModuleThatHasIt();
    void dictationWithoutItsModuleSaysRecognitionIsUnavailable();
    void aModuleCutShortIsRefusedAndTheProcessRunsOn();
    void aModuleOfAnotherBuildIsRefusedAndDictationSaysWhy();
    void aHeicPictureWithItsModuleOfAnotherBuildSaysWhy();
    void anApplicationModuleCutShortOrOfAnotherBuildIsRefusedWithItsSentence();
    void aModuleWhoseSecondHalfIsZerosIsRefusedAndTheProcessRunsOn();
    void aDamagedDictationModuleSaysSoNotThatTheMicrophoneIsMissing();
    void aDamagedApplicationModuleRenamedInWhileTheStartChecksItIsNeverLoaded();
    void aModuleWhoseLoadersNameIsTakenSaysSoNotThatTarnelWasUpdated();
};

namespace {

// The first `most` bytes of `file`, or all of it.
std::string bytesOf(const std::filesystem::path& file, std::size_t most = std::string::npos)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::min<std::uintmax_t>(std::filesystem::file_size(file), most), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::filesystem::path write(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return file;
}

// A copy of `module` at `copy` that differs from it in one character of this build's identity,
// which its note carries near the file's start; false when it carries none there.
bool copyOfAnotherBuild(const std::filesystem::path& module, const std::filesystem::path& copy)
{
    const std::size_t at = bytesOf(module, 64 * 1024).find(ModuleFile::runningIdentity());
    if (at == std::string::npos) return false;
    std::filesystem::copy_file(module, copy, std::filesystem::copy_options::overwrite_existing);
    std::fstream patched(copy, std::ios::binary | std::ios::in | std::ios::out);
    const char changed = ModuleFile::runningIdentity()[0] == '0' ? '1' : '0';
    patched.seekp(static_cast<std::streamoff>(at));
    patched.write(&changed, 1);
    return patched.good();
}

// Where a module is cut short: a copy that stopped, a full disk.
constexpr std::size_t cuts[] = {1024, 4 * 1024, 16 * 1024, 64 * 1024};

// A copy of `module` at `copy` of its full size whose inside is zeros (see zeroedTail).
std::filesystem::path writeZeroedTail(const std::filesystem::path& module, const std::filesystem::path& copy)
{
    return write(copy, zeroedTail(bytesOf(module)));
}

// The application module's copy made that way, among the cuts of its test.
constexpr std::size_t zeroedInside = std::string::npos - 1;

// Starts `program` with `arguments`, no session bus (the failed start's desktop notice is another
// suite's) and no screen.
void startWithoutABus(QProcess& start, const QTemporaryDir& folder, const std::filesystem::path& program,
                      const QStringList& arguments = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no-bus")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    start.setProcessEnvironment(environment);
    start.start(QString::fromStdString(program.string()), arguments);
}

// A copy of `tarnel` in a folder of its own, where it looks for its module first.
struct TarnelInAFolder {
    QTemporaryDir folder;
    std::filesystem::path bin{folder.path().toStdString()};
    std::filesystem::path program = bin / "tarnel";
    std::filesystem::path module = bin / std::filesystem::path(TARNEL_APPLICATION_MODULE_BUILT).filename();

    TarnelInAFolder() { std::filesystem::copy_file(TARNEL_EXECUTABLE_BUILT, program); }
};

const QString damagedDictation = QStringLiteral("Tarnel's dictation module is damaged or incomplete. Reinstall Tarnel.");

}  // namespace

void OptionalModuleTests::anEntryIsFoundOnlyInAModuleThatHasIt()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path notAModule = std::filesystem::path(folder.path().toStdString()) / "libtarnel_text.so";
    std::ofstream(notAModule) << "not a shared object\n";
    const std::filesystem::path built = TARNEL_DICTATION_MODULE_BUILT;
    struct Case {
        const char* name;
        std::string file;
        std::filesystem::path built;
        const char* entry;
        bool found;
    };
    const std::vector<Case> cases = {
        {"where the build put it", built.filename().string(), built, DictationModule::recognizerEntry, true},
        {"its other entry", built.filename().string(), built, DictationModule::audioInputEntry, true},
        {"an entry it lacks", built.filename().string(), built, "tarnel_no_such_entry", false},
        {"not installed", "libtarnel_missing.so", notAModule.parent_path() / "libtarnel_missing.so",
         DictationModule::recognizerEntry, false},
        {"not a shared object", notAModule.filename().string(), notAModule, DictationModule::recognizerEntry, false},
    };
    for (const Case& row : cases) {
        OptionalModule module(row.file, row.built, ModuleDigests::dictation());
        QVERIFY2((module.entry(row.entry) != nullptr) == row.found, row.name);
        // Asked again, it answers the same without trying anew.
        QVERIFY2((module.entry(row.entry) != nullptr) == row.found, row.name);
    }
}

void OptionalModuleTests::dictationWithoutItsModuleSaysRecognitionIsUnavailable()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    OptionalModule missing("libtarnel_missing.so", std::filesystem::path(folder.path().toStdString()) / "missing.so",
                           ModuleDigests::dictation());
    HeldClock clock;
    Dictation dictation(clock, DictationModule::audioInput(missing), DictationModule::recognizer(missing));
    QVERIFY(!dictation.property("available").toBool());
    dictation.start(std::vector<std::string>{});
    QVERIFY(QTest::qWaitFor([&] { return dictation.state() == Dictation::State::idle; }));
    QCOMPARE(dictation.property("problem").toString(),
             QString("Speech recognition isn't available right now. Type the description instead."));
}

// The fault mended here: a module cut short was opened, and the loader's touch of a page past the
// file's end killed the application with SIGBUS. Each cut is refused before it is mapped, and the
// feature reads as unavailable, as it does when its module is missing.
void OptionalModuleTests::aModuleCutShortIsRefusedAndTheProcessRunsOn()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(std::filesystem::file_size(TARNEL_DICTATION_MODULE_BUILT) > 64 * 1024);
    for (const std::size_t cut : cuts) {
        const std::string name = "libtarnel_cut_" + std::to_string(cut) + ".so";
        const auto file = write(std::filesystem::path(folder.path().toStdString()) / name,
                                bytesOf(TARNEL_DICTATION_MODULE_BUILT, cut));
        OptionalModule module(name, file, ModuleDigests::dictation());
        QVERIFY2(module.entry(DictationModule::recognizerEntry) == nullptr, name.c_str());
        QCOMPARE(module.problem(), OptionalModule::Problem::damaged);
    }
    OptionalModule wholeModule(std::filesystem::path(TARNEL_DICTATION_MODULE_BUILT).filename().string(),
                          TARNEL_DICTATION_MODULE_BUILT, ModuleDigests::dictation());
    QVERIFY(wholeModule.entry(DictationModule::recognizerEntry) != nullptr);
    QCOMPARE(wholeModule.problem(), OptionalModule::Problem::none);
}

// The fault mended here: after an update under a running Tarnel, the old program opened the new
// module at first use. A module of another build is refused, and dictation says why: beside a
// program whose own file is unchanged, that the files are of two builds.
void OptionalModuleTests::aModuleOfAnotherBuildIsRefusedAndDictationSaysWhy()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto file = std::filesystem::path(folder.path().toStdString()) / "libtarnel_other.so";
    QVERIFY(copyOfAnotherBuild(TARNEL_DICTATION_MODULE_BUILT, file));
    OptionalModule module("libtarnel_other.so", file, ModuleDigests::dictation());
    QVERIFY(module.entry(DictationModule::recognizerEntry) == nullptr);
    QCOMPARE(module.problem(), OptionalModule::Problem::otherBuild);

    HeldClock clock;
    Dictation dictation(clock, DictationModule::audioInput(module), DictationModule::recognizer(module));
    // This program's own file is the one running: the files are of two builds, which no new start
    // mends (ModuleFile tells that from an update under the running program).
    const QString mixed = QStringLiteral("Tarnel's files are of two different builds, as an update that has not "
                                         "finished leaves them. Let the update finish, or reinstall Tarnel.");
    // What the microphone button and the bar say before anyone asks, and what a start says.
    QVERIFY(!dictation.property("available").toBool());
    QCOMPARE(dictation.property("unavailableReason").toString(), mixed);
    dictation.start(std::vector<std::string>{});
    QVERIFY(QTest::qWaitFor([&] { return dictation.state() == Dictation::State::idle; }));
    QCOMPARE(dictation.property("problem").toString(), mixed);
}

// The fault mended here: with the HEIF module of another build, a HEIC picture was said to be one
// this computer cannot read, which sends a person to convert it. It says Tarnel was updated; a
// module cut short still says HEIC cannot be read here. The HEIF module is the process's for life,
// so each case is this program's own, linked into a folder beside the module placed for it.
void OptionalModuleTests::aHeicPictureWithItsModuleOfAnotherBuildSaysWhy()
{
    const std::filesystem::path tests = InstallLayout::runningExecutable();
    // In the build folder, so that a link needs no copy; the module beside it is found first.
    QTemporaryDir folder(QString::fromStdString((tests.parent_path() / "heif-XXXXXX").string()));
    QVERIFY(folder.isValid());
    const std::filesystem::path bin(folder.path().toStdString());
    const std::filesystem::path program = bin / tests.filename();
    std::error_code linkError;
    std::filesystem::create_hard_link(tests, program, linkError);
    if (linkError) std::filesystem::copy_file(tests, program);
    const std::filesystem::path heifBuilt = std::filesystem::path(TARNEL_DICTATION_MODULE_BUILT).parent_path() / "libtarnel_heif.so";
    const std::filesystem::path module = bin / heifBuilt.filename();
    const std::string heic = HostilePictures::heicOf(solidPng(96, 64, QColor(Qt::darkCyan)));
    QVERIFY2(!heic.empty(), "heif-enc made no HEIC");
    const std::filesystem::path picture = write(bin / "photo.heic", heic);
    struct Case {
        const char* name;
        std::size_t cut;  // none: a whole copy
        bool otherBuild;
        std::string_view refusal;
    };
    const std::vector<Case> cases = {
        {"as built", std::string::npos, false, ""},
        {"of another build", std::string::npos, true, ModuleFile::mixedSentence},
        {"cut short", 16 * 1024, false, PictureDecoder::heifUnavailable},
    };
    for (const Case& row : cases) {
        if (row.otherBuild)
            QVERIFY(copyOfAnotherBuild(heifBuilt, module));
        else if (row.cut != std::string::npos)
            write(module, bytesOf(heifBuilt, row.cut));
        else
            std::filesystem::copy_file(heifBuilt, module, std::filesystem::copy_options::overwrite_existing);
        QProcess run;
        startWithoutABus(run, folder, program,
                         {QString::fromLatin1(pictureRefusalFlag), QString::fromStdString(picture.string())});
        QVERIFY2(run.waitForFinished(60000), row.name);
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, row.name);
        QCOMPARE(QString::fromUtf8(run.readAllStandardOutput()),
                 QString::fromUtf8(row.refusal.data(), static_cast<qsizetype>(row.refusal.size())));
    }
}

// The same faults at the start: `tarnel` beside an application module cut short died with SIGBUS.
// It refuses the module, and one of another build, with its sentence and ends as a failed start. One
// of another build beside the program just started is files of two builds (an update that stopped,
// or one under way): it says so, not "Quit Tarnel and open it again", which no new start mends.
void OptionalModuleTests::anApplicationModuleCutShortOrOfAnotherBuildIsRefusedWithItsSentence()
{
    const TarnelInAFolder placed;
    QVERIFY(placed.folder.isValid());
    const QTemporaryDir& folder = placed.folder;
    const std::filesystem::path& program = placed.program;
    const std::filesystem::path& module = placed.module;
    struct Case {
        std::string name;
        std::size_t cut;  // none: a whole copy of another build
        QString reason;
    };
    std::vector<Case> cases;
    for (const std::size_t cut : cuts)
        cases.push_back({"cut at " + std::to_string(cut), cut,
                         QStringLiteral("the file is damaged or incomplete. Reinstall Tarnel.")});
    cases.push_back({"of full size, its second half zeros", zeroedInside,
                     QStringLiteral("the file is damaged or incomplete. Reinstall Tarnel.")});
    // Found at a start, where the program is the one installed: an update that stopped or is under way.
    cases.push_back({"of another build", std::string::npos,
                     QStringLiteral(": Tarnel's files are of two different builds, as an update that has not finished "
                                    "leaves them. Let the update finish, or reinstall Tarnel.")});
    for (const Case& row : cases) {
        if (row.cut == zeroedInside)
            writeZeroedTail(TARNEL_APPLICATION_MODULE_BUILT, module);
        else if (row.cut != std::string::npos)
            write(module, bytesOf(TARNEL_APPLICATION_MODULE_BUILT, row.cut));
        else
            QVERIFY(copyOfAnotherBuild(TARNEL_APPLICATION_MODULE_BUILT, module));
        QProcess start;
        startWithoutABus(start, folder, program);
        QVERIFY2(start.waitForFinished(30000), row.name.c_str());
        QVERIFY2(start.exitStatus() == QProcess::NormalExit, row.name.c_str());
        QCOMPARE(start.exitCode(), 1);
        const QString said = QString::fromUtf8(start.readAllStandardError());
        QVERIFY2(said.startsWith(QStringLiteral("tarnel: the application could not be loaded from ")), qPrintable(said));
        QVERIFY2(said.trimmed().endsWith(row.reason), qPrintable(said));
    }
}

// The fault mended here: a module of full size whose second half is zeros (space set aside for a
// copy that stopped; some file systems after a power cut) has every header of a whole one, was
// opened, and the loader's relocation killed the process with SIGSEGV. Its bytes are not those its
// build made: each module opened at first use is refused as damaged, and the one as built opens.
void OptionalModuleTests::aModuleWhoseSecondHalfIsZerosIsRefusedAndTheProcessRunsOn()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path dictation = TARNEL_DICTATION_MODULE_BUILT;
    struct Case {
        const char* name;
        std::filesystem::path built;
        std::string_view digest;
        const char* entry;
    };
    const std::vector<Case> cases = {
        {"dictation", dictation, ModuleDigests::dictation(), DictationModule::recognizerEntry},
        {"heif", dictation.parent_path() / "libtarnel_heif.so", ModuleDigests::heif(), HeifCodec::entry},
        {"pdfjoin", dictation.parent_path() / "libtarnel_pdfjoin.so", ModuleDigests::pdfJoin(), PDFJoiner::entry},
    };
    for (const Case& row : cases) {
        QVERIFY2(std::filesystem::is_regular_file(row.built), row.name);
        const std::string name = std::string("libtarnel_zeroed_") + row.name + ".so";
        const auto file = writeZeroedTail(row.built, std::filesystem::path(folder.path().toStdString()) / name);
        QCOMPARE(std::filesystem::file_size(file), std::filesystem::file_size(row.built));
        OptionalModule zeroed(name, file, row.digest);
        QVERIFY2(zeroed.entry(row.entry) == nullptr, row.name);
        QVERIFY2(zeroed.problem() == OptionalModule::Problem::damaged, row.name);

        OptionalModule whole(row.built.filename().string(), row.built, row.digest);
        QVERIFY2(whole.entry(row.entry) != nullptr, row.name);
        QVERIFY2(whole.problem() == OptionalModule::Problem::none, row.name);
    }
}

// The fault mended here: with its module cut short or damaged, dictation said "No microphone is
// available", which sends a person to look for a microphone. It says the module is damaged, before
// anyone asks and when a dictation is started; a computer with the module and no microphone still
// hears of the microphone.
void OptionalModuleTests::aDamagedDictationModuleSaysSoNotThatTheMicrophoneIsMissing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path at(folder.path().toStdString());
    const std::vector<std::pair<std::string, std::filesystem::path>> damaged = {
        {"libtarnel_cut.so", write(at / "libtarnel_cut.so", bytesOf(TARNEL_DICTATION_MODULE_BUILT, 16 * 1024))},
        {"libtarnel_zeros.so", writeZeroedTail(TARNEL_DICTATION_MODULE_BUILT, at / "libtarnel_zeros.so")},
    };
    for (const auto& [name, file] : damaged) {
        OptionalModule module(name, file, ModuleDigests::dictation());
        HeldClock clock;
        Dictation dictation(clock, DictationModule::audioInput(module), DictationModule::recognizer(module));
        QVERIFY2(!dictation.property("available").toBool(), name.c_str());
        QCOMPARE(dictation.property("unavailableReason").toString(), damagedDictation);
        dictation.start(std::vector<std::string>{});
        QVERIFY(QTest::qWaitFor([&] { return dictation.state() == Dictation::State::idle; }));
        QCOMPARE(dictation.property("problem").toString(), damagedDictation);
    }
}

// The fault mended here: `tarnel` checked its module through one descriptor and then opened it
// again by its path, so that a damaged copy (of full size, its second half zeros) renamed in while
// it checked (an upgrade renames each new file in) was the one mapped, and every such start died
// with SIGSEGV. The file checked is the one loaded: the start goes on, and the copy renamed in is
// refused with its sentence at the next start.
void OptionalModuleTests::aDamagedApplicationModuleRenamedInWhileTheStartChecksItIsNeverLoaded()
{
    const TarnelInAFolder placed;
    QVERIFY(placed.folder.isValid());
    const QTemporaryDir& folder = placed.folder;
    const std::filesystem::path& program = placed.program;
    const std::filesystem::path& module = placed.module;
    std::filesystem::copy_file(TARNEL_APPLICATION_MODULE_BUILT, module);
    const std::filesystem::path damaged = writeZeroedTail(TARNEL_APPLICATION_MODULE_BUILT, placed.bin / "damaged.so");
    {
        RenameOnOpen update(module, damaged);
        // The start that only names OpenGL's renderer loads the module and ends at once.
        QProcess start;
        startWithoutABus(start, folder, program, {QString::fromLatin1(LaunchMode::openGLRendererFlag)});
        QVERIFY(start.waitForFinished(60000));
        QVERIFY(update.renamed());
        const QString said = QString::fromUtf8(start.readAllStandardError());
        QVERIFY2(start.exitStatus() == QProcess::NormalExit, qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("could not be loaded")), qPrintable(said));
        QCOMPARE(start.exitCode(), 0);
    }
    QProcess next;
    startWithoutABus(next, folder, program, {QString::fromLatin1(LaunchMode::openGLRendererFlag)});
    QVERIFY(next.waitForFinished(60000));
    QCOMPARE(next.exitCode(), 1);
    const QString said = QString::fromUtf8(next.readAllStandardError());
    QVERIFY2(said.trimmed().endsWith(QStringLiteral("the file is damaged or incomplete. Reinstall Tarnel.")),
             qPrintable(said));
}

// The fault mended here: a module whose descriptor was given the number of one loaded before (whose
// own was closed) was said to be of another build, "Tarnel was updated while it was running".
// Dictation says what happened, which a new start mends.
void OptionalModuleTests::aModuleWhoseLoadersNameIsTakenSaysSoNotThatTarnelWasUpdated()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path built = std::filesystem::path(TARNEL_DICTATION_MODULE_BUILT).parent_path() / "libtarnel_pdfjoin.so";
    // A copy, so that the loader holds it by the name given here and by no other.
    const std::filesystem::path first = std::filesystem::path(folder.path().toStdString()) / "first.so";
    std::filesystem::copy_file(built, first);
    // The number the next file opened gets, which the first module's descriptor takes.
    const int number = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    QVERIFY(number > 2);
    ::close(number);
    const ModuleLoad::Loaded loaded = ModuleLoad::load(first, ModuleFile::runningIdentity(), ModuleDigests::pdfJoin());
    QVERIFY2(loaded.handle != nullptr, loaded.failure.c_str());
    QVERIFY(::fcntl(number, F_GETFD) != -1);
    // Closed, as no module's descriptor should be: the dictation module's is given its number.
    ::close(number);

    OptionalModule module(std::filesystem::path(TARNEL_DICTATION_MODULE_BUILT).filename().string(),
                          TARNEL_DICTATION_MODULE_BUILT, ModuleDigests::dictation());
    QCOMPARE(module.problem(), OptionalModule::Problem::nameTaken);
    HeldClock clock;
    Dictation dictation(clock, DictationModule::audioInput(module), DictationModule::recognizer(module));
    QCOMPARE(dictation.property("unavailableReason").toString(),
             QStringLiteral("Tarnel couldn't open one of its parts in this run. Quit Tarnel and open it again."));
}

TARNEL_TEST_SUITE(OptionalModuleTests);

}  // namespace tarnel::testing

#include "OptionalModuleTests.moc"
