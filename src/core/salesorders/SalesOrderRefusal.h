/*
 * An error value that joins the refusal's sentence and status number with a view of the quote, so
 * that whoever handles it can show the current checks. The sentence is kept by the base class, the
 * other two here.
 */
#pragma once

#include "core/common/Error.h"
#include "core/salesorders/SalesOrderView.h"

#include <string>

namespace tarnel {

// An action the server refused, with the quote's checks as they are now.
class SalesOrderRefusal : public Error {
public:
    SalesOrderRefusal(std::string message, int status, SalesOrderView view)
        : Error(ErrorKind::refused, std::move(message)), status_(status), view_(std::move(view))
    {
    }
    const std::string& message() const { return sentence(); }
    int status() const { return status_; }
    // The reference is valid only as long as the refusal itself; copy the view to keep it longer.
    const SalesOrderView& view() const { return view_; }

    // The error kind is left out, because the constructor gives every refusal the same one.
    friend bool operator==(const SalesOrderRefusal& left, const SalesOrderRefusal& right)
    {
        return left.message() == right.message() && left.status_ == right.status_ && left.view_ == right.view_;
    }

private:
    int status_;
    SalesOrderView view_;
};

}  // namespace tarnel
