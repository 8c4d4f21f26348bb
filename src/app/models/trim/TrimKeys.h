#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;

namespace tarnel {

class TrimSheetModel;

// The trim sheet's keys, caught on the window before the focused field sees them: the arrows move
// the highlight even from a length field. Only while the window is active, the sheet is the top
// cover and no input method is composing.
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

Q_SIGNALS:
    void sheetChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void watch(QQuickWindow* window);
    bool takesKeys() const;

    QPointer<TrimSheetModel> sheet_;
    QPointer<QQuickWindow> watched_;
};

}  // namespace tarnel
