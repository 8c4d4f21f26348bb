#pragma once

#include "core/common/Json.h"

#include <memory>

namespace tarnel {

// The never-twice record of one write: after the request it tells whether it reached the network,
// and holds the server's JSON object of the last refused (non-2xx) answer. Written only by the
// client's send; the caller reads it after send has returned or thrown.
class PlanwrightDispatch {
public:
    PlanwrightDispatch();
    ~PlanwrightDispatch();
    PlanwrightDispatch(const PlanwrightDispatch&) = delete;
    PlanwrightDispatch& operator=(const PlanwrightDispatch&) = delete;

    // True once the request was handed to a transport.
    bool sent = false;

    // The object of the last refused answer; null when there is none.
    const Json* answer() const { return answer_.get(); }
    // Keeps a copy of `object`, or forgets the answer when it is null.
    void setAnswer(const Json* object);

private:
    std::unique_ptr<Json> answer_;
};

}  // namespace tarnel
