/*
 * Turns the state of a model's photo library into text and flags for the settings, and passes
 * update and removal requests on to it. The library is looked up through the model on every use,
 * and its three signals are all forwarded as `changed`, which makes bound properties read again.
 * Requests are dropped while there is no library or a refresh runs.
 */
#include "app/models/pictures/PhotoSettingsView.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/pictures/PhotoLibrary.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"
#include "core/common/FormatDate.h"
#include "core/pictures/PhotoIndex.h"
#include "core/pictures/StorefrontPhotos.h"

#include <filesystem>

namespace tarnel {

PhotoSettingsView::PhotoSettingsView(QObject* parent) : QObject(parent) {}

void PhotoSettingsView::setModel(AppModel* model)
{
    if (model_ == model) return;
    // The old library's connections are cut by their handles, so its later changes no longer reach
    // this view.
    for (const auto& watch : watches_) disconnect(watch);
    watches_.clear();
    model_ = model;
    if (PhotoLibrary* photos = library()) {
        watches_ << connect(photos, &PhotoLibrary::indexChanged, this, &PhotoSettingsView::changed)
                 << connect(photos, &PhotoLibrary::refreshingChanged, this, &PhotoSettingsView::changed)
                 << connect(photos, &PhotoLibrary::noticeChanged, this, &PhotoSettingsView::changed);
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

PhotoLibrary* PhotoSettingsView::library() const { return model_ ? model_->pictures().photos() : nullptr; }

QString PhotoSettingsView::summary() const
{
    const QString host = qtText(StorefrontPhotos::storefrontHost());
    const PhotoLibrary* photos = library();
    // A library without an index gets the same introductory text as no library; past this test
    // both may be used without further checks.
    if (!photos || !photos->index())
        return QStringLiteral("Photos are matched by SKU from ") + host +
               QStringLiteral(
                   "'s public product list the first time you make a quote picture, then kept on this computer.");
    return QString::number(photos->count()) + QStringLiteral(" SKUs have photos from ") + host +
           QStringLiteral(" · list updated ") +
           qtText(Format::date(photos->index()->fetchedAt, Format::currentLocale())) +
           QStringLiteral(". Each photo is saved on this computer the first time a picture uses it.");
}

QString PhotoSettingsView::notice() const
{
    const PhotoLibrary* photos = library();
    return photos ? photos->notice() : QString();
}

bool PhotoSettingsView::isRefreshing() const
{
    const PhotoLibrary* photos = library();
    return photos && photos->isRefreshing();
}

bool PhotoSettingsView::canChange() const { return library() && !isRefreshing(); }

void PhotoSettingsView::update()
{
    if (!canChange()) return;
    library()->startRefresh();
}

void PhotoSettingsView::removeSaved()
{
    if (!canChange()) return;
    try {
        // The success message is set only if this returns. A filesystem_error becomes the failure
        // message, and other exceptions pass on to the caller.
        library()->removeAll();
        message_ = QStringLiteral("Saved photos removed.");
    } catch (const std::filesystem::filesystem_error& error) {
        message_ =
            QStringLiteral("Could not remove saved photos. ") + qtText(error.code().message()) + QStringLiteral(".");
    }
    // Needed after success too: the library's own signal is emitted inside removeAll(), before
    // `message_` has its new text.
    Q_EMIT changed();
}

}  // namespace tarnel

#include "moc_PhotoSettingsView.cpp"
