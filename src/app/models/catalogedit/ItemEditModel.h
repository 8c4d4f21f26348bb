/*
 * Declares the item editor that a QML sheet binds to. One session object holds the state of
 * reading and saving, and the form holds the typed text; nearly everything else is computed from
 * these two when asked. Almost all properties share the `changed` signal, so a change to either
 * must end in emitting it. QML can call the actions and write the five text fields, but opening an
 * item is left to C++.
 */
#pragma once

#include "app/models/DomainModel.h"
#include "app/models/EditorSession.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "app/models/session/ItemEditService.h"
#include "core/catalogedit/ItemEditForm.h"
#include "core/catalogedit/ItemView.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// moc cannot read the coroutine library's concepts; it needs none of its types.
#ifndef Q_MOC_RUN
#include <QCoroTask>
#endif

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// Declared only, as this header uses them just by reference.
struct InventoryItem;
class SharedReads;

// The catalog item editor: one Inventory item read through the Planwright, its name, SKU,
// description and rates edited, and saved once. A save whose outcome is unknown, or that met a
// change made elsewhere, is never sent again: the item must be read anew.
class ItemEditModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model owns the item editor.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool needsReopen READ needsReopen NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(QString title READ titleText NOTIFY changed)
    Q_PROPERTY(QString label READ labelText NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString blocker READ blocker NOTIFY changed)
    Q_PROPERTY(QString result READ result NOTIFY changed)
    // What the sheet shows, worked out from the state above.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString demoNoticeText READ demoNoticeText CONSTANT)
    Q_PROPERTY(QString locked READ locked NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(QString rateLabel READ rateLabel NOTIFY changed)
    Q_PROPERTY(bool fieldsLocked READ fieldsLocked NOTIFY changed)
    Q_PROPERTY(bool showsReopen READ showsReopen NOTIFY changed)
    Q_PROPERTY(bool showsSkuNotice READ skuChanged NOTIFY changed)
    Q_PROPERTY(bool showsRateNotice READ rateChanged NOTIFY changed)
    Q_PROPERTY(bool hasPurchaseRate READ hasPurchaseRate NOTIFY changed)
    Q_PROPERTY(bool isComposite READ isComposite NOTIFY changed)
    Q_PROPERTY(QVariantList components READ componentRows NOTIFY changed)
    Q_PROPERTY(QString skuNotice READ skuNotice CONSTANT)
    Q_PROPERTY(QString rateNotice READ rateNotice CONSTANT)
    Q_PROPERTY(QString name READ nameText WRITE setNameText NOTIFY changed)
    Q_PROPERTY(QString sku READ skuText WRITE setSkuText NOTIFY changed)
    Q_PROPERTY(QString description READ descriptionText WRITE setDescriptionText NOTIFY changed)
    Q_PROPERTY(QString rate READ rateText WRITE setRateText NOTIFY changed)
    Q_PROPERTY(QString purchaseRate READ purchaseRateText WRITE setPurchaseRateText NOTIFY changed)
public:
    using Service = ItemEditService;

    // Shown as it is in the sheet, and never changes, hence the constant property.
    static constexpr std::string_view demoNotice =
        "Fictional demo item. Changes stay in Tarnel on this computer; nothing is sent to Zoho.";

    // Without a service editing is refused as unavailable. `shared` tells demo mode and holds the
    // demo catalog.
    ItemEditModel(std::optional<Service> service, const SharedReads& shared, QObject* parent = nullptr);

    // Replaces whatever was open, unsaved edits included. Not callable from QML, since it takes a
    // catalog item.
    void open(const InventoryItem& item);
    // Reads the same item again and so discards the edits. Nothing happens when no item is open or
    // a save is running.
    Q_INVOKABLE void reopen();
    Q_INVOKABLE void close();
    // Does nothing unless `canSave` holds, so a second press during a save sends nothing.
    Q_INVOKABLE void save();
    // Resetting the domain only closes the editor; the service given at construction stays.
    void reset() override { close(); }
    // It reads demo mode when an item opens.
    void configure(const ModelContext&) override {}
    // Nothing to prepare, as the demo catalog is reached through `shared_`.
    void useDemo(const ModelContext&) override {}

    // A real change clears the result, and the message unless a reopen is needed.
    void setForm(ItemEditForm form);

    // These give C++ callers the state as it is, with absence kept apart from empty text. The
    // QString readers further down turn both into an empty string.
    const std::optional<std::string>& itemID() const { return itemID_; }
    CatalogItemKind kind() const { return kind_; }
    const std::string& label() const { return label_; }
    const ItemEditForm& form() const { return form_; }
    const std::optional<ItemView>& original() const { return session_.original; }
    const std::optional<std::string>& messageText() const { return session_.message; }
    const std::optional<std::string>& blockerText() const { return session_.blocker; }
    const std::optional<std::string>& resultText() const { return session_.result; }
    // Lets a waiting coroutine notice that the editor has moved on since it started.
    Generation generation() const { return session_.generation; }

    // Open means that an item was chosen, even if its read is still running or has failed.
    bool isOpen() const { return itemID_.has_value(); }
    bool isLoading() const { return session_.isLoading; }
    bool isSaving() const { return session_.isSaving; }
    bool needsReopen() const { return session_.needsReopen; }
    bool isDemo() const { return session_.isDemo; }
    std::string title() const;
    // False until the item has been read, and after that it is the item's own answer. It says
    // nothing about a running save; `fieldsLocked` adds that.
    bool editable() const { return session_.original && session_.original->editable; }
    // Compared with the original, so typing a change and undoing it counts as no change.
    bool hasChanges() const { return session_.original && form_.hasChanges(*session_.original); }
    // Empty before the item is read, which is why `canSave` tests `editable` as well.
    std::vector<std::string> problems() const;
    bool rateChanged() const;
    bool skuChanged() const { return session_.original && form_.skuChanged(*session_.original); }
    // Needs an editable item, an idle session, at least one change and no problems, all at the
    // same time.
    bool canSave() const;

    QString titleText() const { return QString::fromStdString(title()); }
    QString labelText() const { return QString::fromStdString(label_); }
    QString message() const { return QString::fromStdString(session_.message.value_or("")); }
    QString blocker() const { return QString::fromStdString(session_.blocker.value_or("")); }
    QString result() const { return QString::fromStdString(session_.result.value_or("")); }
    QString subtitle() const;
    // Built from the length, because a string view need not end in a zero.
    static QString demoNoticeText() { return QString::fromUtf8(demoNotice.data(), static_cast<int>(demoNotice.size())); }
    QString locked() const;
    // Only the first problem, so the sheet shows one sentence at a time.
    QString problem() const;
    QString rateLabel() const;
    // Wider than not being editable: it also covers reading, saving, a needed reopen and a
    // blocker.
    bool fieldsLocked() const;
    bool showsReopen() const;
    // Decides whether the sheet offers the field; an item read without a purchase rate has none to
    // edit.
    bool hasPurchaseRate() const { return session_.original && session_.original->purchaseRate; }
    bool isComposite() const { return session_.original && session_.original->kind == CatalogItemKind::composite; }
    QVariantList componentRows() const;
    // Read up to the terminating zero, so the notice must stay a string literal or end in one. The
    // same goes for the rate notice.
    static QString skuNotice() { return QString::fromUtf8(ItemEditForm::skuNotice.data()); }
    static QString rateNotice() { return QString::fromUtf8(ItemEditForm::rateNotice.data()); }
    QString nameText() const { return QString::fromStdString(form_.name); }
    QString skuText() const { return QString::fromStdString(form_.sku); }
    QString descriptionText() const { return QString::fromStdString(form_.description); }
    QString rateText() const { return QString::fromStdString(form_.rate); }
    QString purchaseRateText() const { return QString::fromStdString(form_.purchaseRate); }
    // Each writer goes through `setField`, so a property write and a new form follow the same path
    // and the same test for change.
    void setNameText(const QString& text);
    void setSkuText(const QString& text);
    void setDescriptionText(const QString& text);
    void setRateText(const QString& text);
    void setPurchaseRateText(const QString& text);

Q_SIGNALS:
    // May come more than once for one action, for instance from `setForm` and again from its
    // caller, so a listener must bear repeats.
    void changed();
    // Every saved item, demo saves included; also after the editor was closed or reopened.
    void saved(const tarnel::ItemView& view);

private:
    // Chooses between the demo catalog and the service. Needs an item ID and returns quietly
    // without one.
    void load();
    // Makes the view both the new original and the content of the form, so afterwards there are no
    // changes to save.
    void show(const ItemView& view);
    // The whole form written back with one field changed, as each keystroke does.
    void setField(std::string ItemEditForm::*field, const QString& text);
    // Both coroutines take their arguments by value, as they go on after the caller has returned
    // and the members may by then describe another item.
    QCoro::Task<> read(Service service, std::string id, CatalogItemKind kind);
    QCoro::Task<> runSave(Service service, std::string id, CatalogItemKind kind, std::optional<std::string> version,
                          ItemInput input);

    // Empty when editing is unavailable. Demo editing works without it.
    std::optional<Service> service_;
    // Not owned: it must outlive this model.
    const SharedReads& shared_;
    // Holds the original, the flags and the messages. A missing original means that nothing has
    // been read yet or that the read failed.
    EditorSession<ItemView> session_;

    std::optional<std::string> itemID_;
    // Sent with each read and save, so it must match the item in `itemID_`; `open` sets them
    // together.
    CatalogItemKind kind_ = CatalogItemKind::item;
    // The SKU, or the name of an item without one. Taken at opening and not updated by a save.
    std::string label_;
    // The texts as typed, rates included, so a half-typed number is kept and can be reported as a
    // problem.
    ItemEditForm form_;
    // The last read and the last save: kept, never stopped.
    std::optional<ModelTask> readTask_;
    // Kept apart from the read, so a read started after closing doesn't replace a save still under
    // way.
    std::optional<ModelTask> saveTask_;
};

}  // namespace tarnel
