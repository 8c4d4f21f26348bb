#pragma once

#include <exception>
#include <string>
#include <utility>

namespace tarnel {

// What kind of failure an error is, for callers that act on the kind rather than on the sentence.
enum class ErrorKind {
    failed,      // the work could not be done
    cancelled,   // the caller, or a change of sign-in, ended the work; there is nothing to show
    invalid,     // what was asked or typed cannot be used
    refused,     // the other side (the Planwright, Zoho, a limit) said no
    conflict,    // the record changed elsewhere, or the name is taken
    uncertain,   // a write may or may not have happened
    unreadable,  // an answer or a stored file could not be read
};

// The one base of the project's errors: their kind, and the complete sentence the user is shown,
// which is also `what()`.
class Error : public std::exception {
public:
    ErrorKind errorKind() const noexcept { return kind_; }
    const std::string& sentence() const noexcept { return sentence_; }
    const char* what() const noexcept override { return sentence_.c_str(); }

protected:
    Error(ErrorKind kind, std::string sentence) : kind_(kind), sentence_(std::move(sentence)) {}

private:
    ErrorKind kind_;
    std::string sentence_;
};

// The kind of what a call threw: an `Error`'s own kind, `failed` for any other exception. Code
// branches on it rather than on the exception's type.
inline ErrorKind kindOf(const std::exception_ptr& failure)
{
    if (!failure) return ErrorKind::failed;
    try {
        std::rethrow_exception(failure);
    } catch (const Error& error) {
        return error.errorKind();
    } catch (...) {
        return ErrorKind::failed;
    }
}

}  // namespace tarnel
