#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <string>

namespace tarnel {

class AppModel;
class TrimSheetModel;

// The toe kick and molding sheet over the quote composer: the open sheet and the basis it opened
// on. Opens on the quote's lines and the catalog of its application model.
class TrimModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The toe kick and molding sheet is the application model's.")
    Q_PROPERTY(tarnel::TrimSheetModel* trimSheet READ trimSheet NOTIFY trimSheetChanged)
    Q_MOC_INCLUDE("app/models/trim/TrimSheetModel.h")

public:
    static constexpr const char* trimQuoteChanged =
        "The quote changed, so Toe kick & molding closed without setting anything. Open it again to count the new "
        "lines.";
    static constexpr const char* trimCatalogUpdated =
        "The catalog updated, so Toe kick & molding closed without setting anything. Open it again to use the "
        "current items.";
    static constexpr const char* planwrightUnavailable = "The Planwright isn't available right now.";

    explicit TrimModel(AppModel& app);

    TrimSheetModel* trimSheet() const { return trimSheet_; }
    // Opens the sheet on the quote's lines and the catalog as they are now.
    Q_INVOKABLE void openTrim();
    // Sets the sheet's boards on the quote while its basis still holds.
    Q_INVOKABLE void setTrimOnQuote();
    Q_INVOKABLE void closeTrim();

Q_SIGNALS:
    void trimSheetChanged();

private:
    std::string quoteLinesKey() const;
    void closeTrimWithToast(const char* text);
    void trimFinished(TrimSheetModel* sheet, int revision, bool made);

    AppModel& app_;
    TrimSheetModel* trimSheet_ = nullptr;
    std::string trimLinesKey_;
    int trimCatalogRevision_ = 0;
};

}  // namespace tarnel
