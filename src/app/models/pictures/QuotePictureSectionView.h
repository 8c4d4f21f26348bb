#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <string>

namespace tarnel {

class AppModel;
struct QuoteSheet;

// What the quote composer's picture section shows: the quote's picture-only details with their
// prompts, the fee's warning, the create button's state, and why no picture can be made yet. Every
// edit writes the whole picture sheet back through the quote model.
class QuotePictureSectionView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString namePrompt READ namePrompt NOTIFY changed)
    Q_PROPERTY(QString nameTip READ nameTip NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString phonePrompt READ phonePrompt NOTIFY changed)
    Q_PROPERTY(QString phoneTip READ phoneTip NOTIFY changed)
    Q_PROPERTY(QString number READ number NOTIFY changed)
    Q_PROPERTY(QString project READ project NOTIFY changed)
    Q_PROPERTY(QString fee READ fee NOTIFY changed)
    Q_PROPERTY(bool feeRefused READ feeRefused NOTIFY changed)
    Q_PROPERTY(bool detailsEnabled READ detailsEnabled NOTIFY changed)
    Q_PROPERTY(QString blocker READ blocker NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(bool isRendering READ isRendering NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
public:
    explicit QuotePictureSectionView(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);

    QString description() const;
    QString name() const;
    QString namePrompt() const;
    // The tooltip of a field that falls back on the quote's customer while empty.
    QString nameTip() const;
    QString phone() const;
    QString phonePrompt() const;
    QString phoneTip() const;
    QString number() const;
    QString project() const;
    QString fee() const;
    // The fee does not read as an amount of zero or more.
    bool feeRefused() const;
    // Closed while an existing quote loads into the composer.
    bool detailsEnabled() const;
    // Why no picture can be made, shown only once the quote has lines.
    QString blocker() const;
    bool canCreate() const;
    bool isRendering() const;
    // The last drawing's failure, until the next drawing starts.
    QString error() const;
    // The photo library's report.
    QString notice() const;

    Q_INVOKABLE void setName(const QString& text);
    Q_INVOKABLE void setPhone(const QString& text);
    Q_INVOKABLE void setNumber(const QString& text);
    Q_INVOKABLE void setProject(const QString& text);
    Q_INVOKABLE void setFee(const QString& text);
    // Draws the quote picture through the application model.
    Q_INVOKABLE void create();

Q_SIGNALS:
    void modelChanged();
    void changed();
    // The picture key found no customer's name: a Name field with the keys comes into sight.
    void nameWanted();

private:
    QString sheetText(std::string QuoteSheet::*member) const;
    void edit(std::string QuoteSheet::*member, const QString& text);

    QPointer<AppModel> model_;
    QList<QMetaObject::Connection> watches_;
};

}  // namespace tarnel
