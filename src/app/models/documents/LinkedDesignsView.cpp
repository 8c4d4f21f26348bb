/*
 * Shows the designs linked to the selected quote by asking the session to load them and then
 * reading its results by the quote's id. Setting either source runs follow(), which reconnects the
 * signals and starts the first read; later selection and connection changes go through
 * readIfTriggered(), which loads only when its key has changed. Results return through the
 * session's designsChanged signal, which makes QML read the getters again.
 */
#include "app/models/documents/LinkedDesignsView.h"

#include "app/models/app/AppModel.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"
#include "core/common/FormatDate.h"
#include "core/common/Text.h"

#include <QVariantMap>

namespace tarnel {

LinkedDesignsView::LinkedDesignsView(QObject* parent) : QObject(parent) {}

void LinkedDesignsView::setModel(AppModel* model)
{
    if (model_ == model) return;
    model_ = model;
    follow();
}

void LinkedDesignsView::setDocuments(DocumentModel* documents)
{
    if (documents_ == documents) return;
    documents_ = documents;
    follow();
}

void LinkedDesignsView::follow()
{
    // These connections have this object as receiver, so they outlive a change of source unless
    // dropped by handle. Disconnecting a handle that was never connected does nothing.
    disconnect(designs_);
    disconnect(connection_);
    disconnect(selection_);
    // Forgetting the key forces a read from the new source even when the same quote is still
    // selected.
    trigger_.clear();
    if (model_) {
        PlanwrightPaymentModel* session = &model_->payments();
        // Forwarded straight to changed() without passing readIfTriggered(), so the arrival of
        // designs does not itself ask for another load.
        designs_ = connect(session, &PlanwrightPaymentModel::designsChanged, this, &LinkedDesignsView::changed);
        connection_ = connect(session, &PlanwrightPaymentModel::connectionChanged, this, [this] {
            readIfTriggered();
            Q_EMIT changed();
        });
    }
    if (documents_) {
        selection_ = connect(documents_, &DocumentModel::selectionChanged, this, [this] {
            readIfTriggered();
            Q_EMIT changed();
        });
    }
    Q_EMIT sourcesChanged();
    readIfTriggered();
    Q_EMIT changed();
}

const DocumentRecord* LinkedDesignsView::quote() const
{
    if (!model_ || !documents_ || !documents_->selected()) return nullptr;
    // The kind is taken from the selected record, so another kind of document counts as no quote.
    if (documents_->selected()->kind != DocumentKind::quotes) return nullptr;
    return &*documents_->selected();
}

// The read trigger: the linkage key, then whether designs can be listed now.
void LinkedDesignsView::readIfTriggered()
{
    const DocumentRecord* shown = quote();
    if (!shown) {
        // With the key cleared, coming back to the same quote later reads its designs again.
        trigger_.clear();
        return;
    }
    PlanwrightPaymentModel& session = model_->payments();
    // For a linkage key "k" this gives "k|false" while a message says designs can't be listed and
    // "k|true" once it is gone, so becoming available triggers a read for an unchanged quote.
    std::string trigger =
        PlanwrightPaymentModel::designLinkage(*shown) + "|" + (session.designsMessage() ? "false" : "true");
    if (trigger == trigger_) return;
    // Stored before the load, so a signal raised during loadDesigns() that leads back here finds
    // an equal key and stops.
    trigger_ = std::move(trigger);
    session.loadDesigns(*shown);
}

bool LinkedDesignsView::loading() const
{
    const auto shown = quote();
    return shown && model_->payments().loadingDesigns().contains(shown->id);
}

bool LinkedDesignsView::showsRefresh() const { return quote() && !model_->payments().designsMessage(); }

QString LinkedDesignsView::message() const
{
    if (!quote()) return {};
    const PlanwrightPaymentModel& session = model_->payments();
    const auto message = session.designsMessage();
    if (!message || model_->isDemo() || session.isPreview()) return {};
    return qtText(*message);
}

bool LinkedDesignsView::isRead() const
{
    const auto shown = quote();
    // An entry for the quote counts as read even when its list is empty, which tells "no designs"
    // apart from "not loaded yet".
    return shown && !model_->payments().designsMessage() && model_->payments().designs().contains(shown->id);
}

QVariantList LinkedDesignsView::rows() const
{
    QVariantList rows;
    // isRead() has established both the quote and its entry, which the dereference and at() below
    // depend on.
    if (!isRead()) return rows;
    for (const LinkedDesign& design : model_->payments().designs().at(quote()->id)) {
        std::vector<std::string> details;
        for (std::string part :
             {design.reason(), design.summary(),
              design.updatedAt ? "changed " + Format::date(*design.updatedAt, Format::currentLocale())
                               : std::string()}) {
            // Empty parts are left out before joining, so a design with only a reason and a change
            // date gets a single separator.
            if (!part.empty()) details.push_back(std::move(part));
        }
        rows.append(QVariantMap{{QStringLiteral("id"), qtText(design.id)},
                                {QStringLiteral("name"), qtText(design.name)},
                                {QStringLiteral("details"), qtText(text::joined(details, " · "))}});
    }
    return rows;
}

QString LinkedDesignsView::notice() const
{
    const auto shown = quote();
    if (!shown) return {};
    const auto& notices = model_->payments().designNotices();
    const auto found = notices.find(shown->id);
    return found == notices.end() ? QString() : qtText(found->second);
}

void LinkedDesignsView::refresh()
{
    // Goes around the trigger key, so the same quote is read again on request.
    if (const auto shown = quote()) model_->payments().loadDesigns(*shown);
}

void LinkedDesignsView::open(const QString& id)
{
    const auto shown = quote();
    if (!shown) return;
    const auto& designs = model_->payments().designs();
    const auto found = designs.find(shown->id);
    if (found == designs.end()) return;
    for (const LinkedDesign& design : found->second) {
        // Compared in the converted form that rows() handed out; an id no longer in the quote's
        // list opens nothing.
        if (qtText(design.id) == id) {
            model_->payments().openDesign(design);
            return;
        }
    }
}

}  // namespace tarnel

#include "moc_LinkedDesignsView.cpp"
