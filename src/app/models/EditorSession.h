#pragma once

#include "app/models/Failures.h"
#include "app/models/Generation.h"
#include "core/common/Error.h"
#include "core/records/RecordEditError.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// What every one-record editor keeps between its sheet and its service: the record as last read,
// whether a read or a save is out, and the three sentences the sheet shows. A save whose outcome is
// unknown, or that met a change made elsewhere, is never sent again: the record must be read anew.
template <class View>
struct EditorSession {
    Generation generation = Generation::fresh();
    std::optional<View> original;
    bool isLoading = false;
    bool isSaving = false;
    bool needsReopen = false;
    bool isDemo = false;
    std::optional<std::string> message;
    std::optional<std::string> blocker;
    std::optional<std::string> result;

    // Another record: nothing read or said yet; what was still out for the last one is stale.
    void open(bool demo)
    {
        *this = EditorSession();
        isDemo = demo;
    }

    // The same record read again; a blocker stays until the service lifts it.
    void reopen()
    {
        generation = Generation::fresh();
        original.reset();
        message.reset();
        needsReopen = false;
        result.reset();
    }

    void close() { open(isDemo); }

    // Whether a read may go out now; when it may not, the sheet says why.
    template <class Service>
    bool startRead(const std::optional<Service>& service, std::string_view unavailable)
    {
        if (!service) {
            blocker = std::string(unavailable);
            return false;
        }
        if (auto refused = service->blocker()) {
            blocker = std::move(refused);
            return false;
        }
        isLoading = true;
        return true;
    }

    // A read ended: true when it brought the record. A cancelled read says nothing, but still ends
    // the loading, so the sheet never stays loading without Reopen.
    template <class Service>
    bool finishRead(const std::exception_ptr& failure, const Service& service)
    {
        isLoading = false;
        if (!failure) return true;
        if (kindOf(failure) != ErrorKind::cancelled) {
            message = Failures::sentence(failure);
            if (auto refused = service.blocker()) {
                blocker = std::move(refused);
                message.reset();
            }
        }
        return false;
    }

    void startSave()
    {
        isSaving = true;
        message.reset();
        result.reset();
    }

    // A save that failed: its sentence, and Reopen when the record may have changed meanwhile.
    template <class Service>
    void saveFailed(const std::exception_ptr& failure, const Service& service)
    {
        isSaving = false;
        message = Failures::sentence(failure);
        needsReopen = RecordEditError::isOne(failure);
        if (auto refused = service.blocker()) {
            blocker = std::move(refused);
            if (!needsReopen) message.reset();
        }
    }

    // A real change of the form clears the result, and the message unless Reopen is needed.
    void formChanged()
    {
        result.reset();
        if (!needsReopen) message.reset();
    }

    // Nothing out and nothing in the way: the form's own rules decide whether it may be saved.
    bool idle() const { return !isLoading && !isSaving && !needsReopen && !blocker; }
};

}  // namespace tarnel
