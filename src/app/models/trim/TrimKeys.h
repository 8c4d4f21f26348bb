#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;

namespace tarnel {

class TrimSheetModel;

// The trim sheet's keys, declared to the key layer (`KeyRules.commandKeys`): the arrows move the
// highlight from a length field, which leaves them. Only while the sheet is the top cover and no
// input method is composing; Ctrl+G and Ctrl+T act once per press, the arrows and brackets step
// again while held.
class TrimKeys : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::TrimSheetModel* sheet READ sheet WRITE setSheet NOTIFY sheetChanged)
public:
    explicit TrimKeys(QQuickItem* parent = nullptr);
    ~TrimKeys() override;

    TrimSheetModel* sheet() const { return sheet_; }
    void setSheet(TrimSheetModel* sheet);

    // Whether the key is the sheet's; acts on it when so. Exposed for the tests of the table.
    bool handle(const QKeyEvent& event);
    // Acts on the key named as declared ("Ctrl+G"); false when it is not the sheet's.
    bool act(const QString& keys);

Q_SIGNALS:
    void sheetChanged();

protected:
    void componentComplete() override;

private:
    QPointer<TrimSheetModel> sheet_;
};

}  // namespace tarnel
