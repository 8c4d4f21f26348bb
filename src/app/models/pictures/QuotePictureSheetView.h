#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class AppModel;
class QuotePictureModel;

// What the quote picture sheet shows of the drawn pages and what its controls do: the paper
// picker, which stores the paper and draws again, the labels and tooltips that follow the page
// count and paper, whether handing pages out is open, and the one status line, which is the only
// thing the sheet keeps (a render's error stands in its place).
class QuotePictureSheetView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QVariantList paperOptions READ paperOptions CONSTANT)
    Q_PROPERTY(QString paper READ paper NOTIFY changed)
    Q_PROPERTY(QVariantList pages READ pages NOTIFY changed)
    Q_PROPERTY(QString pageCountText READ pageCountText NOTIFY changed)
    Q_PROPERTY(bool isRendering READ isRendering NOTIFY changed)
    Q_PROPERTY(bool isStale READ isStale NOTIFY changed)
    // Copying, sharing, saving and dragging: not while drawing or stale.
    Q_PROPERTY(bool canHandOut READ canHandOut NOTIFY changed)
    Q_PROPERTY(QString staleText READ staleText CONSTANT)
    Q_PROPERTY(QString copyLabel READ copyLabel NOTIFY changed)
    Q_PROPERTY(QString saveTip READ saveTip NOTIFY changed)
    Q_PROPERTY(QString savePDFTip READ savePDFTip NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
public:
    explicit QuotePictureSheetView(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);

    // Every paper in order: {value (raw), title}.
    static QVariantList paperOptions();
    QString paper() const;
    // Each page: {number, name, source (file URL), header ("Page i of n" with several), label}.
    QVariantList pages() const;
    QString pageCountText() const;
    bool isRendering() const;
    bool isStale() const;
    bool canHandOut() const;
    static QString staleText();
    QString copyLabel() const;
    QString saveTip() const;
    QString savePDFTip() const;
    QString statusLine() const;

    // Stores the paper and draws again with it; nothing for the paper shown or while drawing.
    Q_INVOKABLE void choosePaper(const QString& raw);
    // Copies page `number` and says so; nothing while drawing or stale.
    Q_INVOKABLE void copy(int number);
    Q_INVOKABLE void copyFirst();
    Q_INVOKABLE void save();
    Q_INVOKABLE void savePDF();
    // Shows the pages' folder in the desktop's file manager; the status line says when none could.
    Q_INVOKABLE void share();
    static QString shareFailure();
    Q_INVOKABLE void makeAgain();
    // A fresh showing starts without a status.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void close();

Q_SIGNALS:
    void modelChanged();
    void changed();

private:
    QuotePictureModel* pictures() const;
    void setStatus(QString status);

    QPointer<AppModel> model_;
    QList<QMetaObject::Connection> watches_;
    QString status_;
};

}  // namespace tarnel
