/*
 * Passes reads and choices between the settings' quote defaults and an application model that may
 * not be set. setModel() ties five signals of the application model, its quote and its references
 * to changed(), on which QML reads the properties again. Without a model the getters answer false
 * or empty, and the choosing methods pass nothing on. canEdit() feeds canRefresh(), which in turn
 * guards refresh().
 */
#include "app/models/settings/QuoteDefaultsView.h"

#include "app/models/app/AppModel.h"
#include "app/models/ChoiceOptionList.h"
#include "app/models/quote/QuoteModel.h"
#include "app/platform/QtText.h"

#include "core/quote/QuoteChoiceOptions.h"

namespace tarnel {

QuoteDefaultsView::QuoteDefaultsView(QObject* parent) : QObject(parent) {}

void QuoteDefaultsView::setModel(AppModel* model)
{
    if (model_ == model) return;
    // The watches come from three different senders, so their handles are kept and dropped one by
    // one; leaving them would let the former model still trigger changed().
    for (const QMetaObject::Connection& watch : watches_) disconnect(watch);
    watches_.clear();
    model_ = model;
    if (model_) {
        QuoteModel& quote = model_->quote();
        watches_ = {connect(model_, &AppModel::preferencesChanged, this, &QuoteDefaultsView::changed),
                    connect(model_, &AppModel::connectionChanged, this, &QuoteDefaultsView::changed),
                    connect(&quote, &QuoteModel::quoteChanged, this, &QuoteDefaultsView::changed),
                    connect(&quote, &QuoteModel::noticeChanged, this, &QuoteDefaultsView::changed),
                    connect(&quote.references(), &QuoteReferenceSync::changed, this, &QuoteDefaultsView::changed)};
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

bool QuoteDefaultsView::canEdit() const { return model_ && !model_->isDemo(); }

QVariantList QuoteDefaultsView::taxOptions() const
{
    return model_ ? choiceOptionList(choiceoptions::defaultTaxes(model_->defaultBooksTaxID(), model_->quote().taxes()))
                  : QVariantList();
}

QString QuoteDefaultsView::taxID() const { return model_ ? qtText(model_->defaultBooksTaxID()) : QString(); }

QVariantList QuoteDefaultsView::locationOptions() const
{
    // A missing location becomes the empty id here and in locationID(), so options and selection
    // write it the same way.
    return model_ ? choiceOptionList(choiceoptions::defaultLocations(model_->defaultBooksLocationID().value_or(""),
                                                                     model_->quote().activeLocations()))
                  : QVariantList();
}

QString QuoteDefaultsView::locationID() const
{
    return model_ ? qtText(model_->defaultBooksLocationID().value_or("")) : QString();
}

bool QuoteDefaultsView::showsTaxWarning() const
{
    return model_ && choiceoptions::automaticTaxUnmatched(model_->quote().references().lastSync().has_value(),
                                                          model_->defaultBooksTaxID(), model_->quote().taxes());
}

bool QuoteDefaultsView::isSyncing() const { return model_ && model_->quote().references().isSyncing(); }

bool QuoteDefaultsView::canRefresh() const
{
    // canEdit() comes first because it also proves that model_ is set before the preferences are
    // read.
    return canEdit() && !isSyncing() && model_->preferences().organization.has_value();
}

QString QuoteDefaultsView::summary() const { return model_ ? qtText(model_->quote().referenceSummary()) : QString(); }

QString QuoteDefaultsView::notice() const { return model_ ? qtText(model_->quote().notice()) : QString(); }

void QuoteDefaultsView::chooseTax(const QString& id)
{
    if (model_) model_->setDefaultBooksTax(id.toStdString());
    // Sent even if the model kept its old value, so a control that already moved can read the
    // stored choice back.
    Q_EMIT changed();
}

void QuoteDefaultsView::chooseLocation(const QString& id)
{
    if (model_) model_->setDefaultBooksLocation(id.toStdString());
    Q_EMIT changed();
}

void QuoteDefaultsView::refresh()
{
    // Checked again here because QML can call this whatever canRefresh last showed.
    if (canRefresh()) model_->quote().syncReferences(true);
}

}  // namespace tarnel

#include "moc_QuoteDefaultsView.cpp"
