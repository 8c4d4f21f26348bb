#pragma once

#include "SessionTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/panel/ItemPanel.h"
#include "core/common/Clock.h"
#include "core/storage/CatalogStore.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "core/theme/AppTheme.h"
#include "support/ZohoRelayAnswer.h"
#include "app/platform/TarnelWindow.h"

#include <QQuickView>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {
class CheckoutSectionView;
}

namespace tarnel::testing {

// One application model on the loopback Planwright (which also plays the Zoho relay), with its
// storage folder and defaults file in a temporary folder, an in-memory keyring, a manual clock for
// its dates and short waits.
class AppModelFixture {
public:
    static constexpr const char* relayPath = zohoRelayPath;

    AppModelFixture();
    ~AppModelFixture();

    // Builds the model; `preview` makes it a PR preview build.
    AppModel& start(bool testCopy = false, std::optional<std::string> preview = std::nullopt);
    // What `start` builds the model with, for a model built elsewhere (by the delegate).
    AppModel::Settings settings(bool testCopy = false, std::optional<std::string> preview = std::nullopt);

    // The model of a signed-in salesperson of the North Shop (organization "100"): the shop
    // chosen, `items` saved as its catalog at `syncedAt` when there are any, and a stored sign-in.
    AppModel& startSignedIn(std::vector<InventoryItem> items = {}, std::optional<Date> syncedAt = std::nullopt);
    // The chosen organization, stored in the preferences before the model starts.
    void chooseOrganization(const Organization& organization);
    // Quote references of `organizationID` synced just now, so the quote's own reference sync
    // stays quiet and the relay's answers go to the catalog and item reads under test.
    void keepQuoteReferencesFresh(const std::string& organizationID);
    // A saved catalog snapshot of `organizationID`.
    void saveSnapshot(const std::string& organizationID, std::vector<InventoryItem> items, Date syncedAt);
    std::optional<CatalogSnapshot> snapshot(const std::string& organizationID) const;

    // One page of Zoho items (`regular` only, as the tests sync without composite items) inside
    // the relay's envelope.
    static Answer itemsPage(const std::vector<InventoryItem>& items);
    // One item detail inside the relay's envelope.
    static Answer itemDetail(const InventoryItem& item, int available);
    // Zoho's refusal with `status` inside the relay's envelope.
    static Answer zohoFailure(int status);
    // Lets finished work reach the model: delivers posted events while the thread pool still
    // works (its calls may wait for the GUI thread), for at most five seconds.
    static void drain();
    // Relay requests received so far.
    std::vector<ReceivedRequest> relayed() const;

    std::filesystem::path storage() const { return std::filesystem::path(folder.path().toStdString()) / "storage"; }

    SessionFixture session;
    QTemporaryDir folder;
    std::unique_ptr<JsonFileDefaultsStore> defaults;
    ManualClock clock;
    AppModel::Timing timing;
    // How `start` has the model read the stored catalog.
    AppModel::Settings::SnapshotRead snapshotRead = AppModel::Settings::SnapshotRead::atOnce;
    // What shows the pictures' folder: the desktop's own unless a test names another program.
    DesktopFolderOpener folderOpener;
    // The pages the model opened, in order; with `browserOpens` false, the opener then says, a
    // moment later, that it found no browser, as xdg-open on a computer without one does.
    std::vector<std::string> opened;
    bool browserOpens = true;
    // What the model put on the clipboard, in order.
    std::vector<std::string> copied;
    std::unique_ptr<AppModel> model;
};

// An active regular item of the catalog, as a snapshot keeps it.
InventoryItem catalogEntry(const std::string& id, const std::string& sku, const std::string& name,
                           const char* status = "active");
Organization shopOrganization(const std::string& id, const std::string& name);

// The signed-in model with the panel shown and the quote presented, so that the quote's stock may
// be read, over `items`; nothing selected, so that only the quote's items are read.
AppModel& startWithQuoteShown(AppModelFixture& fixture, const std::vector<InventoryItem>& items);
// Waits for the running quote stock pass to end and its answers to land.
void waitForQuoteStockPass(AppModel& model);

// Imports over the demo quote a copied quote that has each item on two lines, as rooms have it:
// B30_WS 1 and 2, P24_WS 1 and 4. True when the quote then holds those four lines.
bool importQuoteOfItemsOnTwoLines(AppModel& model);

// The real panel content over a demo model, in one scheme and size, shown offscreen.
struct DemoPanelView {
    AppModelFixture fixture;
    AppModel& model;
    ItemPanel items;
    TarnelWindow view;

    DemoPanelView(ThemeScheme scheme, QSize size);

    // Quotes shown, its first quote selected with the in-person checkout's start in sight of the
    // detail: that button, or null when it never showed.
    QQuickItem* quoteCheckoutStart();
};

// Scrolls the document detail to `section`, saves the window as the gallery picture
// `folder`/`name` (with "-dark" in the dark scheme), and gives the texts of the section that read
// under 4.5:1 on their ground.
QStringList renderDetailSection(QQuickView& view, QQuickItem* section, const QString& folder, const QString& name,
                                ThemeScheme scheme);

// The real panel content over `model`, in one scheme and size, shown offscreen in `view`.
void showPanelContent(QQuickView& view, AppModel& model, ItemPanel& items, ThemeScheme scheme, QSize size);

// The demo model with a quote of its first three items for a prospect, "Lakeside Cabins": ready
// for a quote picture.
AppModel& startDemoQuoteForPicture(AppModelFixture& fixture);

// Points `card` at the sales desk's models with quote `number` chosen in the quotes list, as the
// quote's detail shows its In-person checkout.
void showQuoteCard(CheckoutSectionView& card, AppModel& app, const std::string& number);

// The record of `kind` numbered `number` (QT-002, INV-001), selected in `mode`; none when there is
// none.
std::optional<DocumentRecord> selectNumbered(AppModel& model, SearchMode mode, DocumentKind kind, const char* number);

}  // namespace tarnel::testing
