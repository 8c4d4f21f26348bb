#pragma once

#include "app/models/app/ReplaceSheetState.h"
#include "app/models/quote/QuoteModel.h"
#include "core/replacelines/ReplaceLinesRequest.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class AppModel;

// The Replace sheet over the quote composer: the open request, the replacement being applied and
// the message shown inside the sheet. Reads the quote and the catalog of its application model.
class ReplaceLinesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Replace sheet's request is the application model's.")
    Q_PROPERTY(tarnel::ReplaceSheetState replaceSheet READ replaceSheetState NOTIFY replaceChanged)
    Q_PROPERTY(bool replacing READ replacing NOTIFY replaceChanged)
    Q_PROPERTY(QString replaceError READ replaceErrorText NOTIFY replaceChanged)

public:
    explicit ReplaceLinesModel(AppModel& app);

    const std::optional<ReplaceLinesRequest>& replaceSheet() const { return replaceSheet_; }
    bool replacing() const { return replacing_; }
    const std::optional<std::string>& replaceError() const { return replaceError_; }
    // Opens the sheet for a line of the quote while the quote can be edited and no sheet is open.
    Q_INVOKABLE void openReplace(const QString& lineID);
    // Active catalog items matching the text, at most 30, details preferred; none for blank text.
    std::vector<InventoryItem> replacementSearch(std::string_view text) const;
    // Hands the replacement to the quote model while the sheet's basis still holds.
    void applyReplace(const std::vector<std::string>& lineIDs, const std::vector<QuoteModel::ItemQuantity>& picks);
    Q_INVOKABLE void closeReplace();
    // A catalog of another revision closes the open sheet.
    void replaceCatalogMoved();

Q_SIGNALS:
    void replaceChanged();

private:
    ReplaceSheetState replaceSheetState() const;
    // The open request's id, empty while none is: what a replacement under way checks it still has.
    std::string openRequestID() const { return replaceSheet_ ? replaceSheet_->id : std::string(); }
    QString replaceErrorText() const { return QString::fromStdString(replaceError_.value_or("")); }
    // A press that found the sheet's basis gone fails; the catalog moving under the open sheet is
    // only news.
    void closeReplaceWithToast(const char* text, ToastKind kind);
    void replaceFinished(const ReplaceLinesRequest& request, bool made);

    AppModel& app_;
    std::optional<ReplaceLinesRequest> replaceSheet_;
    bool replacing_ = false;
    std::optional<std::string> replaceError_;
};

}  // namespace tarnel
