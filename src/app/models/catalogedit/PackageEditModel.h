/*
 * Holds the state behind the package edit sheet: which package is open, an editor session with
 * what was read and how the work stands, and a form of the typed texts. The form is kept apart
 * from the read package, so edits can be compared with it and typing leaves the original as it
 * was. The sheet's values are worked out from that state at each read instead of being stored, and
 * one signal announces that they may have changed. Writes from the sheet go through the text
 * setters to setForm. Reading and saving are coroutines whose tasks the model keeps.
 */
#pragma once

#include "app/models/DomainModel.h"
#include "app/models/EditorSession.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "app/models/session/PackageEditService.h"
#include "core/catalogedit/PackageEditForm.h"
#include "core/catalogedit/PackageView.h"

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

struct DocumentRecord;
class SharedReads;

// The package editor: one Inventory package read through the Planwright, its date and notes
// (while unshipped) and its shipment's details edited, and saved once, as the item editor does.
class PackageEditModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model owns the package editor.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(bool needsReopen READ needsReopen NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(QString number READ numberText NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString blocker READ blocker NOTIFY changed)
    Q_PROPERTY(QString result READ result NOTIFY changed)
    // What the sheet shows, worked out from the state above.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString demoNoticeText READ demoNoticeText CONSTANT)
    Q_PROPERTY(QString locked READ locked NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    Q_PROPERTY(bool fieldsLocked READ fieldsLocked NOTIFY changed)
    Q_PROPERTY(bool detailsFrozen READ detailsFrozen NOTIFY changed)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool hasShipment READ hasShipment NOTIFY changed)
    Q_PROPERTY(QString shipmentLabel READ shipmentLabel NOTIFY changed)
    Q_PROPERTY(bool showsReopen READ showsReopen NOTIFY changed)
    Q_PROPERTY(QVariantList lines READ lineRows NOTIFY changed)
    Q_PROPERTY(QString date READ dateText WRITE setDateText NOTIFY changed)
    Q_PROPERTY(QString notes READ notesText WRITE setNotesText NOTIFY changed)
    Q_PROPERTY(QString shipmentDate READ shipmentDateText WRITE setShipmentDateText NOTIFY changed)
    Q_PROPERTY(QString carrier READ carrierText WRITE setCarrierText NOTIFY changed)
    Q_PROPERTY(QString trackingNumber READ trackingNumberText WRITE setTrackingNumberText NOTIFY changed)
    Q_PROPERTY(QString shipmentNotes READ shipmentNotesText WRITE setShipmentNotesText NOTIFY changed)
public:
    using Service = PackageEditService;

    static constexpr std::string_view demoNotice =
        "Fictional demo package. Changes stay in Tarnel on this computer; nothing is sent to Zoho.";

    // Without a service editing is refused as unavailable. `shared` tells demo mode and gives the
    // demo packages.
    PackageEditModel(std::optional<Service> service, const SharedReads& shared, QObject* parent = nullptr);

    // Only a package of the packages directory opens; any other record changes nothing.
    void open(const DocumentRecord& record);
    Q_INVOKABLE void reopen();
    Q_INVOKABLE void close();
    Q_INVOKABLE void save();
    // Being a DomainModel, it is reset by its owner; for this model that means the same as closing
    // the editor.
    void reset() override { close(); }
    // It reads demo mode when a package opens.
    void configure(const ModelContext&) override {}
    void useDemo(const ModelContext&) override {}

    // A real change clears the result, and the message unless a reopen is needed.
    void setForm(PackageEditForm form);

    const std::optional<std::string>& packageID() const { return packageID_; }
    const std::string& number() const { return number_; }
    const PackageEditForm& form() const { return form_; }
    // Empty until a package has been read, so it also serves as the loaded flag. Check it before
    // reading through it, as the accessors below do.
    const std::optional<PackageView>& original() const { return session_.original; }
    const std::optional<std::string>& messageText() const { return session_.message; }
    const std::optional<std::string>& blockerText() const { return session_.blocker; }
    const std::optional<std::string>& resultText() const { return session_.result; }
    Generation generation() const { return session_.generation; }

    // Openness follows the id, not the loaded package: the editor can be open with nothing loaded,
    // as while the read is still under way.
    bool isOpen() const { return packageID_.has_value(); }
    bool isLoading() const { return session_.isLoading; }
    bool isSaving() const { return session_.isSaving; }
    bool needsReopen() const { return session_.needsReopen; }
    bool isDemo() const { return session_.isDemo; }
    // False with nothing loaded as well as for a package that can't be edited; callers that must
    // tell the two apart check isLoaded too.
    bool editable() const { return session_.original && session_.original->editable; }
    // Compares the typed form with the package as read. With nothing loaded there is nothing to
    // differ from, so the answer is false.
    bool hasChanges() const { return session_.original && form_.hasChanges(*session_.original); }
    std::vector<std::string> problems() const;
    bool canSave() const;

    QString numberText() const { return QString::fromStdString(number_); }
    // An absent message, blocker or result reaches QML as empty text, so the sheet can test for
    // empty and needs no notion of a missing value.
    QString message() const { return QString::fromStdString(session_.message.value_or("")); }
    QString blocker() const { return QString::fromStdString(session_.blocker.value_or("")); }
    QString result() const { return QString::fromStdString(session_.result.value_or("")); }
    QString subtitle() const;
    // A string view carries its own length and promises no closing zero, so the size is passed
    // along with the data.
    static QString demoNoticeText() { return QString::fromUtf8(demoNotice.data(), static_cast<int>(demoNotice.size())); }
    QString locked() const;
    QString problem() const;
    bool fieldsLocked() const;
    // False with nothing loaded, where fieldsLocked is true. The sheet has to combine the two to
    // keep the shipment's details closed before the read arrives.
    bool detailsFrozen() const { return session_.original && !session_.original->detailsEditable; }
    bool isLoaded() const { return session_.original.has_value(); }
    // Needs both a loaded package and a shipment on it; the first test guards the second from
    // reading an empty optional.
    bool hasShipment() const { return session_.original && session_.original->shipment; }
    QString shipmentLabel() const;
    bool showsReopen() const;
    QVariantList lineRows() const;
    QString dateText() const { return QString::fromStdString(form_.date); }
    QString notesText() const { return QString::fromStdString(form_.notes); }
    QString shipmentDateText() const { return QString::fromStdString(form_.shipmentDate); }
    QString carrierText() const { return QString::fromStdString(form_.carrier); }
    QString trackingNumberText() const { return QString::fromStdString(form_.trackingNumber); }
    QString shipmentNotesText() const { return QString::fromStdString(form_.shipmentNotes); }
    void setDateText(const QString& text);
    void setNotesText(const QString& text);
    void setShipmentDateText(const QString& text);
    void setCarrierText(const QString& text);
    void setTrackingNumberText(const QString& text);
    void setShipmentNotesText(const QString& text);

Q_SIGNALS:
    // The one notify signal of the properties that can change. Each emission makes QML read again
    // whatever is bound to them, so a change of id, session or form needs a single emission, after
    // the state is consistent.
    void changed();
    // Every saved package, demo saves included; also after the editor was closed or reopened.
    void saved(const tarnel::PackageView& view);

private:
    void load();
    void show(const PackageView& view);
    // Takes a pointer to a form member, so that the six text setters share one path and differ
    // only in the field they name.
    void setField(std::string PackageEditForm::*field, const QString& text);
    // The arguments are taken by value because a coroutine keeps its parameters in its own frame.
    // A reference to a caller's variable could dangle after the first suspension.
    QCoro::Task<> read(Service service, std::string id);
    // Gets its own copies of the id, version and input, so what is being saved stays fixed even if
    // the editor is closed or another package opens meanwhile.
    QCoro::Task<> runSave(Service service, std::string id, std::optional<std::string> version, PackageInput input);

    std::optional<Service> service_;
    // A reference, not a copy: the shared reads must outlive this model.
    const SharedReads& shared_;
    EditorSession<PackageView> session_;

    std::optional<std::string> packageID_;
    std::string number_;
    // The texts as typed, in UTF-8. They may be invalid at any moment; problems() is where they
    // are judged.
    PackageEditForm form_;
    // The last read and the last save: kept, never stopped.
    std::optional<ModelTask> readTask_;
    std::optional<ModelTask> saveTask_;
};

}  // namespace tarnel
