/*
 * Assembles the settings an installation runs with: live Planwright transports, its own storage
 * folder and defaults, the system clock, and the stored catalog read on the thread pool.
 */
#include "app/models/app/AppModelSettings.h"

#include "app/models/pictures/PhotoLibrary.h"
#include "core/common/Clock.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/PlanwrightTransports.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/DefaultsStore.h"
#include "core/storage/KeychainStore.h"

#include <QString>
#include <QUrl>

namespace tarnel {

AppModelSettings AppModelSettings::standard()
{
    // The values go by position, so they must keep the order of the struct's members; a member
    // added there needs its place here too. The empty functions leave page opening and the
    // clipboard to the desktop.
    AppModelSettings settings{
        PlanwrightPaymentModel::Settings{KeychainStore::planwright(), PlanwrightTransports::makeLive(),
                                         PlanwrightAPI::runningBaseURL(), nullptr, AppStorageIdentity::preview()},
        AppStorageIdentity::storageFolder(),
        &DefaultsStore::standard(),
        nullptr,
        &Clock::system(),
        AppStorageIdentity::testCopy(),
        QUrl(QString::fromStdString(PlanwrightAPI::productionBaseURL())).host().toStdString(),
        0.75,
        AppModelTiming{},
        {},
        {},
        {},
        &PhotoLibrary::standard,
        {},
        SnapshotRead::onThreadPool,
        DesktopFolderOpener()};
    return settings;
}

}  // namespace tarnel
