#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// The search field's focus: the models ask it to take the focus by a new request, and the field
// says whether it holds the focus, which the panel's keys and the palette follow.
class SearchFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model owns the search field's focus.")
    Q_PROPERTY(QString request READ requestText NOTIFY requested)
    // Whether the search field selects its whole text as it takes the focus for the current request.
    Q_PROPERTY(bool selectsText READ selectsText NOTIFY requested)

public:
    using QObject::QObject;

    // Asks the search field to take the focus. Taken for a new lookup (the panel shown, a mode
    // chosen) it selects its whole text, so that typing replaces it; given back after the palette
    // it keeps the text as it was.
    Q_INVOKABLE void renew(bool selectsText = true);

    QUuid request() const { return request_; }
    bool selectsText() const { return selectsText_; }
    bool fieldFocused() const { return fieldFocused_; }
    Q_INVOKABLE void setFieldFocused(bool focused) { fieldFocused_ = focused; }

Q_SIGNALS:
    void requested();

private:
    QString requestText() const { return request_.toString(QUuid::WithoutBraces); }

    QUuid request_ = QUuid::createUuid();
    bool selectsText_ = true;
    bool fieldFocused_ = false;
};

}  // namespace tarnel
