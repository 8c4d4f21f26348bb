#pragma once

#include "core/common/Error.h"

#include <exception>
#include <string>

namespace tarnel {

// A save that met a version conflict, or whose outcome nobody can know.
class RecordEditError : public Error {
public:
    enum class Case { changedElsewhere, uncertain };

    static RecordEditError changedElsewhere(std::string message)
    {
        return RecordEditError(Case::changedElsewhere, std::move(message));
    }
    static RecordEditError uncertain(std::string message)
    {
        return RecordEditError(Case::uncertain, std::move(message));
    }

    // Whether `failure` is one: after it an editor asks for the record to be read anew.
    static bool isOne(const std::exception_ptr& failure)
    {
        try {
            std::rethrow_exception(failure);
        } catch (const RecordEditError&) {
            return true;
        } catch (...) {
            return false;
        }
    }

    Case errorCase() const { return case_; }
    const std::string& message() const { return sentence(); }

    friend bool operator==(const RecordEditError& a, const RecordEditError& b)
    {
        return a.case_ == b.case_ && a.sentence() == b.sentence();
    }

private:
    RecordEditError(Case errorCase, std::string message)
        : Error(errorCase == Case::uncertain ? ErrorKind::uncertain : ErrorKind::conflict, std::move(message)),
          case_(errorCase)
    {
    }

    Case case_;
};

}  // namespace tarnel
