/*
 * Checks the desktop-file code by its results: text compared exactly, files written into throwaway
 * folders, and two real tools run on those files. DesktopEntry::install takes a program path, a
 * data folder and a config folder; it puts the launcher under applications/ in the first and
 * registers the link scheme in mimeapps.list in the second. The escaping done by
 * DesktopEntry::execArgument is checked alone, in the launcher and in the AutostartEntry text.
 * Tests that run a tool first assert that it is present.
 */
#include "core/shell/AutostartEntry.h"
#include "core/shell/DesktopEntry.h"

#include "core/storage/AppStorageIdentity.h"
#include "core/storage/AtomicFile.h"
#include "support/NeededTools.h"
#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// Returns 0 when the tool accepts the file. The single quotes keep the shell from splitting the
// path at spaces, which holds while the path has no single quote of its own; it is built from the
// temporary folder and the entry's file name, not from the program path under test.
int validate(const std::filesystem::path& file)
{
    const std::string command = "desktop-file-validate '" + file.string() + "'";
    return std::system(command.c_str());  // NOLINT(cert-env33-c): the test's own tool on its own file
}

TEST(DesktopEntry, ClaimsTheSchemeAndPassesTheValidator)
{
    // A fatal assertion ends the test here: without the tool, validate would return nonzero, which
    // reads like a malformed entry.
    ASSERT_EQ(testing::missingProgram("desktop-file-validate", "desktop-file-utils"), "");
    testing::TemporaryFolder folder;
    const std::filesystem::path program = "/opt/Tarnel 2/bin/tar$nel%";
    // The program is never created, so install has to work from the path alone; the test makes
    // neither folder, so install must.
    DesktopEntry::install(program, folder.path() / "data", folder.path() / "config");

    const std::filesystem::path entry = folder.path() / "data" / "applications" / DesktopEntry::fileName();
    const std::string text = AtomicFile::read(entry).value();
    const std::string scheme(AppStorageIdentity::releaseBundleIdentifier());
    EXPECT_NE(text.find("MimeType=x-scheme-handler/" + scheme + ";\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=" + scheme + "\n"), std::string::npos) << text;
    // Quoted as one argument: "$" escaped inside the quotes (its backslash doubled by the string
    // escaping of the format), "%" doubled, then the link.
    EXPECT_NE(text.find("Exec=\"/opt/Tarnel 2/bin/tar\\\\$nel%%\" %u\n"), std::string::npos) << text;
    EXPECT_EQ(validate(entry), 0);

    const std::string mimeapps = AtomicFile::read(folder.path() / "config" / "mimeapps.list").value();
    // The whole file is compared: with no list there before, it holds one group and one line,
    // whose value lacks the semicolon that closes the MimeType list.
    EXPECT_EQ(mimeapps, "[Default Applications]\nx-scheme-handler/" + scheme + "=" + DesktopEntry::fileName() + "\n");
}

// The fault mended here: the program was always quoted, and xdg-open without a desktop took the
// quotes as part of its name ("Permission denied"), so a link never reached Tarnel. Quotes only
// where the format needs them; every entry still passes the validator.
TEST(DesktopEntry, QuotesTheProgramOnlyWhereItsCharactersNeedIt)
{
    ASSERT_EQ(testing::missingProgram("desktop-file-validate", "desktop-file-utils"), "");
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/tarnel", "/usr/bin/tarnel"},
        {"/home/sam/.local/bin/tarnel-2.0_b+c", "/home/sam/.local/bin/tarnel-2.0_b+c"},
        {"/opt/tar%nel", "/opt/tar%%nel"},
        {"/opt/Tarnel 2/tarnel", "\"/opt/Tarnel 2/tarnel\""},
        {"/opt/a\"b\\c`d", "\"/opt/a\\\\\"b\\\\\\\\c\\\\`d\""},
        {"/opt/it's/tarnel", "\"/opt/it's/tarnel\""},
        {"/opt/a;b/tarnel", "\"/opt/a;b/tarnel\""},
        {"/opt/~x/tarnel", "\"/opt/~x/tarnel\""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.path);
        EXPECT_EQ(DesktopEntry::execArgument(each.path), each.exec);
        // A fresh folder for each row, so that an entry written for an earlier path cannot satisfy
        // this one.
        testing::TemporaryFolder folder;
        DesktopEntry::install(each.path, folder.path() / "data", folder.path() / "config");
        const std::filesystem::path entry = folder.path() / "data" / "applications" / DesktopEntry::fileName();
        const std::string text = AtomicFile::read(entry).value();
        // %u stands outside the quotes, because the format does not allow field codes inside a
        // quoted argument.
        EXPECT_NE(text.find(std::string("\nExec=") + each.exec + " %u\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nKeywords="), std::string::npos) << text;
        EXPECT_EQ(validate(entry), 0) << text;
    }
}

// The same fault as a person met it: xdg-open with no desktop detected opens a link of the scheme
// through the entry, and the program it starts gets the link (here a script that writes it down).
TEST(DesktopEntry, XdgOpenWithoutADesktopHandsTheLinkToTheProgram)
{
    ASSERT_EQ(testing::missingProgram("xdg-open", "xdg-utils"), "");
    testing::TemporaryFolder folder;
    const std::filesystem::path program = folder.path() / "bin" / "tarnel";
    std::filesystem::create_directories(program.parent_path());
    // printf adds no newline, so the file can be compared with the link exactly. The stream is a
    // temporary, flushed and closed at the end of this statement, before the script runs.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s' \"$1\" >'" << (folder.path() / "received").string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms(0755));
    DesktopEntry::install(program, folder.path() / "data", folder.path() / "config");

    const std::string link = "com.brimmoral.tarnel://open?mode=items&q=B24";
    // Unsetting the desktop variables leaves xdg-open on its generic path. HOME and the XDG
    // folders point into the temporary folder, so the user's own handlers play no part, and PATH
    // is inherited, so the tools are still found. The link is quoted because its & would otherwise
    // end the shell command.
    const std::string command = "env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID"
                                " HOME='" + folder.path().string() + "' XDG_DATA_HOME='" + (folder.path() / "data").string() +
                                "' XDG_DATA_DIRS='" + (folder.path() / "none").string() + "' XDG_CONFIG_HOME='" +
                                (folder.path() / "config").string() + "' DISPLAY=:987 xdg-open '" + link + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);  // NOLINT(cert-env33-c): the test's own tool on its own files
    // Read at once, so this relies on xdg-open returning only after the script has written its
    // file.
    EXPECT_EQ(AtomicFile::read(folder.path() / "received").value_or(""), link);
}

// The fault mended here: a mimeapps.list kept as a link to a dotfile was replaced by a plain file.
TEST(DesktopEntry, WritesThroughALinkedMimeappsListAndKeepsTheLink)
{
    testing::TemporaryFolder folder;
    const std::filesystem::path dotfiles = folder.path() / "dotfiles";
    const std::filesystem::path config = folder.path() / "config";
    std::filesystem::create_directories(dotfiles);
    std::filesystem::create_directories(config);
    std::ofstream(dotfiles / "mimeapps.list") << "[Default Applications]\ntext/html=browser.desktop\n";
    // The target is relative to the link's own folder, config, so code that resolved it against
    // the working directory would miss the dotfile.
    std::filesystem::create_symlink("../dotfiles/mimeapps.list", config / "mimeapps.list");

    DesktopEntry::install("/usr/bin/tarnel", folder.path() / "data", config);

    EXPECT_TRUE(std::filesystem::is_symlink(config / "mimeapps.list"));
    EXPECT_EQ(std::filesystem::read_symlink(config / "mimeapps.list"), "../dotfiles/mimeapps.list");
    const std::string scheme(AppStorageIdentity::releaseBundleIdentifier());
    EXPECT_EQ(AtomicFile::read(dotfiles / "mimeapps.list").value_or(""),
              "[Default Applications]\ntext/html=browser.desktop\nx-scheme-handler/" + scheme + "=" +
                  DesktopEntry::fileName() + "\n");
    // Nothing was left beside the link or the target.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dotfiles)) ++entries;
    EXPECT_EQ(entries, 1u);
}

// The fault mended here: the linked file's mode changed to 0600 when Tarnel wrote through the link.
TEST(DesktopEntry, AMimeappsListKeepsItsTargetsMode)
{
    // The 0640 row tells a kept mode from one reset to the common default of 0644. The last row
    // has no link: a plain list keeps its mode too.
    const struct {
        bool linked;
        std::filesystem::perms mode;
    } cases[] = {
        {true, std::filesystem::perms(0644)},
        {true, std::filesystem::perms(0640)},
        {false, std::filesystem::perms(0644)},
    };
    for (const auto& each : cases) {
        testing::TemporaryFolder folder;
        const std::filesystem::path dotfiles = folder.path() / "dotfiles";
        const std::filesystem::path config = folder.path() / "config";
        std::filesystem::create_directories(dotfiles);
        std::filesystem::create_directories(config);
        const std::filesystem::path target = each.linked ? dotfiles / "mimeapps.list" : config / "mimeapps.list";
        std::ofstream(target) << "[Default Applications]\ntext/html=browser.desktop\n";
        std::filesystem::permissions(target, each.mode);
        if (each.linked) std::filesystem::create_symlink("../dotfiles/mimeapps.list", config / "mimeapps.list");

        DesktopEntry::install("/usr/bin/tarnel", folder.path() / "data", config);

        // Shows that the list was really rewritten; an untouched file would pass the mode check
        // without proving anything.
        EXPECT_NE(AtomicFile::read(target).value_or("").find("x-scheme-handler/"), std::string::npos);
        EXPECT_EQ(std::filesystem::status(target).permissions(), each.mode) << each.linked;
    }
}

TEST(DesktopEntry, RefusesAPathWithALineBreak)
{
    // Written out as it is, this path would end the Exec line and add a second one, Exec=evil, so
    // it is refused rather than escaped.
    EXPECT_THROW(DesktopEntry::text("/tmp/a\nExec=evil", "tarnel"), std::invalid_argument);
}

TEST(DesktopEntry, MakesItselfTheDefaultHandlerKeepingOtherLines)
{
    // The defaults group stands between two others, so a line added at the end of the file would
    // land in the wrong group. A known scheme has its line replaced in place, a new one goes after
    // the group's last line and before the blank line, and a missing group is added at the end
    // after a blank line.
    const std::string before =
        "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\nx-scheme-handler/acme=old.desktop\n"
        "text/html=browser.desktop\n\n[Removed Associations]\nimage/png=viewer.desktop;\n";
    EXPECT_EQ(DesktopEntry::withDefaultHandler(before, "acme", "new.desktop"),
              "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\nx-scheme-handler/acme=new.desktop\n"
              "text/html=browser.desktop\n\n[Removed Associations]\nimage/png=viewer.desktop;\n");
    EXPECT_EQ(DesktopEntry::withDefaultHandler(before, "other", "new.desktop"),
              "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\nx-scheme-handler/acme=old.desktop\n"
              "text/html=browser.desktop\nx-scheme-handler/other=new.desktop\n\n[Removed Associations]\nimage/png=viewer.desktop;\n");
    EXPECT_EQ(DesktopEntry::withDefaultHandler("[Added Associations]\na=b;\n", "acme", "new.desktop"),
              "[Added Associations]\na=b;\n\n[Default Applications]\nx-scheme-handler/acme=new.desktop\n");
}

TEST(AutostartEntry, LivesInTheAutostartFolderAndPassesTheValidator)
{
    ASSERT_EQ(testing::missingProgram("desktop-file-validate", "desktop-file-utils"), "");
    testing::TemporaryFolder folder;
    const std::filesystem::path file = AutostartEntry::file(folder.path());
    EXPECT_EQ(file, folder.path() / "autostart" / DesktopEntry::fileName());
    for (const std::filesystem::path program : {"/usr/bin/tarnel", "/opt/Tarnel 2/bin/tar$nel%", "/opt/a\"b\\c`d"}) {
        SCOPED_TRACE(program.string());
        AtomicFile::createFolders(file.parent_path());
        AtomicFile::write(file, AutostartEntry::text(program), AtomicFile::Durability::ordinary);
        const std::string text = AtomicFile::read(file).value();
        // The line ends right after the program: a start at login has no link to pass, so there is
        // no %u.
        EXPECT_NE(text.find("Exec=" + DesktopEntry::execArgument(program.string()) + "\n"), std::string::npos) << text;
        EXPECT_EQ(validate(file), 0) << text;
    }
    EXPECT_THROW((void)AutostartEntry::text("/opt/two\nlines"), std::invalid_argument);
}

TEST(AutostartEntry, FailuresAreSentences)
{
    // The reason gets a capital first letter and a closing period, which is not doubled when it
    // already has one.
    EXPECT_EQ(AutostartEntry::failure("permission denied"), "Could not change login setting: Permission denied.");
    EXPECT_EQ(AutostartEntry::failure("Not a directory."), "Could not change login setting: Not a directory.");
}

}  // namespace
}  // namespace tarnel
