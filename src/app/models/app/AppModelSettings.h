#pragma once

#include "app/models/items/ItemCatalog.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/platform/AskToPrint.h"
#include "app/platform/DesktopFolderOpener.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <string>

namespace tarnel {

class Clock;
class CredentialKeychain;
class DefaultsStore;
class PhotoLibrary;

// The waits of the application model, in seconds; tests shorten them: the toast's and the item reads'.
struct AppModelTiming : ItemCatalog::Timing {
    double toast = 1.6;
};

// What the application model is built with; `standard` gives the installation's own.
struct AppModelSettings {
    PlanwrightPaymentModel::Settings session;
    std::filesystem::path storageFolder;
    DefaultsStore* defaults = nullptr;
    // The keychain of the installation, for removing what older versions stored; none skips it.
    CredentialKeychain* keychain = nullptr;
    Clock* clock = nullptr;
    // A copy that runs on demo data only, said with this message; a preview build says its own.
    bool testCopy = false;
    static constexpr const char* testCopyMessage = "This test copy uses demo data.";
    static constexpr const char* previewMessage =
        "PR preview uses demo data. Install the production app to connect to Zoho.";
    // The host named in the Connect Zoho Books text.
    std::string planwrightHost;
    // Spacing of the Zoho client's request starts.
    double zohoSpacing = 0.75;
    AppModelTiming timing;
    // Opens web pages (Zoho's item pages), false when none opened; `notOpened`, when given, is
    // called when the opener finds no browser after it returned true. The desktop's by default.
    std::function<bool(const std::string& address, std::function<void()> notOpened)> openURL;
    // Puts plain text on the clipboard; the desktop's clipboard by default.
    std::function<void(const std::string&)> copyText;
    // Reads the clipboard's plain text; the desktop's clipboard by default.
    std::function<std::string()> pasteText;
    // Makes the photo library of item thumbnails and quote pictures; none shows placeholders.
    std::function<PhotoLibrary*(Clock&, QObject*)> photoLibrary;
    // Asks how to print a PDF; the desktop's print dialog when empty.
    AskToPrint askToPrint;
    // How a start reads the stored catalog: at once, so that the model holds it once made (what
    // tests read), or on the thread pool while the views are made (the installation's), the
    // catalog's models configured once it is read and `catalogIndexed` finishing after it.
    enum class SnapshotRead { atOnce, onThreadPool };
    SnapshotRead snapshotRead = SnapshotRead::atOnce;
    // Shows a folder (the quote pictures' pages) in the desktop's file manager.
    DesktopFolderOpener folderOpener{};

    static AppModelSettings standard();
};

}  // namespace tarnel
