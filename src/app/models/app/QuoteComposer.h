#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tarnel {

class AppModel;

// The quote composer's take-once requests from the panel (paste a list, import a quote), and the
// value of the catalog a pasted list belongs to, renewed at every reset of work.
class ComposerRequests : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composer's requests are the application model's.")
    Q_PROPERTY(QString catalogReset READ catalogResetText NOTIFY catalogResetChanged)
    Q_PROPERTY(QString pasteListRequest READ pasteListRequestText NOTIFY requestsChanged)
    Q_PROPERTY(QString quoteImportRequest READ quoteImportRequestText NOTIFY requestsChanged)

public:
    explicit ComposerRequests(AppModel& app);

    Q_INVOKABLE void requestPasteList();
    Q_INVOKABLE void requestQuoteImport();
    Q_INVOKABLE bool takePasteListRequest();
    Q_INVOKABLE bool takeQuoteImportRequest();
    const std::optional<QUuid>& pasteListRequest() const { return pasteListRequest_; }
    const std::optional<QUuid>& quoteImportRequest() const { return quoteImportRequest_; }
    // A fresh value at every reset of work: a pasted list belongs to the catalog of its value.
    QUuid catalogReset() const { return catalogReset_; }
    void renewCatalogReset();

Q_SIGNALS:
    void catalogResetChanged();
    void requestsChanged();

private:
    QString catalogResetText() const { return catalogReset_.toString(QUuid::WithoutBraces); }
    QString pasteListRequestText() const;
    QString quoteImportRequestText() const;

    AppModel& app_;
    std::optional<QUuid> pasteListRequest_;
    std::optional<QUuid> quoteImportRequest_;
    QUuid catalogReset_ = QUuid::createUuid();
};

}  // namespace tarnel
