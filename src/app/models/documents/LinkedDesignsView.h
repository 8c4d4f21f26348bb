#pragma once

#include "app/models/app/AppModel.h"
#include "app/models/documents/DocumentModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

namespace tarnel {

// The Planwright designs behind the selected quote, as the linked designs section shows them, read
// from the session when the section shows and again whenever the quote's linkage (its identifier,
// reference and customer) or the designs' availability changes. Keeps no designs of its own.
class LinkedDesignsView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY sourcesChanged)
    Q_PROPERTY(tarnel::DocumentModel* documents READ documents WRITE setDocuments NOTIFY sourcesChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool showsRefresh READ showsRefresh NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool isRead READ isRead NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)

public:
    explicit LinkedDesignsView(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);
    DocumentModel* documents() const { return documents_; }
    void setDocuments(DocumentModel* documents);

    bool loading() const;
    // While designs can be listed.
    bool showsRefresh() const;
    // Why designs can't be listed, with Settings beside it; empty with demo data and in a preview.
    QString message() const;
    bool isRead() const;
    // Each design: id, name and its details line.
    QVariantList rows() const;
    QString notice() const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void open(const QString& id);

Q_SIGNALS:
    void sourcesChanged();
    void changed();

private:
    const DocumentRecord* quote() const;
    void follow();
    void readIfTriggered();

    QPointer<AppModel> model_;
    QPointer<DocumentModel> documents_;
    std::string trigger_;
    QMetaObject::Connection designs_;
    QMetaObject::Connection connection_;
    QMetaObject::Connection selection_;
};

}  // namespace tarnel
