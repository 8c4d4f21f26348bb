// The modules a start leaves unopened (dictation's, HEIF photos'): opened at first use from where
// the build put them, and, when one cannot be opened, the feature unavailable as it says when
// anything else it needs is missing.
#include "AppTestSupport.h"

#include "app/models/dictation/Dictation.h"
#include "app/platform/DictationModule.h"
#include "app/platform/OptionalModule.h"
#include "support/HeldClock.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tarnel::testing {

class OptionalModuleTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anEntryIsFoundOnlyInAModuleThatHasIt();
    void dictationWithoutItsModuleSaysRecognitionIsUnavailable();
};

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
        OptionalModule module(row.file, row.built);
        QVERIFY2((module.entry(row.entry) != nullptr) == row.found, row.name);
        // Asked again, it answers the same without trying anew.
        QVERIFY2((module.entry(row.entry) != nullptr) == row.found, row.name);
    }
}

void OptionalModuleTests::dictationWithoutItsModuleSaysRecognitionIsUnavailable()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    OptionalModule missing("libtarnel_missing.so", std::filesystem::path(folder.path().toStdString()) / "missing.so");
    HeldClock clock;
    Dictation dictation(clock, DictationModule::audioInput(missing), DictationModule::recognizer(missing));
    QVERIFY(!dictation.property("available").toBool());
    dictation.start(std::vector<std::string>{});
    QVERIFY(QTest::qWaitFor([&] { return dictation.state() == Dictation::State::idle; }));
    QCOMPARE(dictation.property("problem").toString(),
             QString("Speech recognition isn't available right now. Type the description instead."));
}

TARNEL_TEST_SUITE(OptionalModuleTests);

}  // namespace tarnel::testing

#include "OptionalModuleTests.moc"
