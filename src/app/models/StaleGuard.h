#pragma once

#include "app/models/Generation.h"

#include <QPointer>

#include <stop_token>
#include <utility>

namespace tarnel {

// What a model's background job checks after every await: the job is stale once the model is gone,
// its generation moved on, or the job was stopped. Reach the model through the guard, and only
// after `stale()` said no.
template <class Model>
class StaleGuard {
public:
    using Reader = Generation (Model::*)() const;

    // Watches the generation `reader` gives; the model's `generation()` unless told otherwise.
    explicit StaleGuard(Model* model, std::stop_token stop = {}, Reader reader = &Model::generation)
        : model_(model), reader_(reader), generation_((model->*reader)()), stop_(std::move(stop))
    {
    }

    bool stale() const { return stopped() || outdated(); }
    // The model is gone or its generation moved on, whether or not the job was stopped: for a job
    // whose stopped answer still reaches the model.
    bool outdated() const { return gone() || ((*model_).*reader_)() != generation_; }
    bool gone() const { return model_.isNull(); }
    bool stopped() const { return stop_.stop_requested(); }
    const std::stop_token& stop() const { return stop_; }
    Generation generation() const { return generation_; }

    Model* operator->() const { return model_.data(); }
    Model& operator*() const { return *model_; }

private:
    QPointer<Model> model_;
    Reader reader_;
    Generation generation_;
    std::stop_token stop_;
};

}  // namespace tarnel
