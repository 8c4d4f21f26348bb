#pragma once

#include "app/models/Generation.h"

#include <QPointer>

#include <cstddef>
#include <stop_token>
#include <utility>

namespace tarnel {

// What a model's background job checks after every await: the job is stale once the model is gone,
// its generation moved on, or the job was stopped. Reach the model through the guard, and only
// after `stale()` said no. A job that must also stay within another generation of its model (a
// sign-in, a session) keeps a second guard with that reader. `Stamp` is what the reader gives: a
// `Generation`, or the counter of a model that counts its generations.
template <class Model, class Stamp = Generation>
class StaleGuard {
public:
    using Reader = Stamp (Model::*)() const;

    // Watches the generation `reader` gives; the model's `generation()` unless told otherwise.
    explicit StaleGuard(Model* model, std::stop_token stop = {}, Reader reader = &Model::generation)
        : model_(model), reader_(reader), generation_((model->*reader)()), stop_(std::move(stop))
    {
    }

    // Watches the model's life (and the stop) only: for a job whose answer belongs to no generation.
    static StaleGuard whileAlive(Model* model, std::stop_token stop = {})
    {
        return StaleGuard(model, std::move(stop), nullptr, Stamp());
    }

    bool stale() const { return stopped() || outdated(); }
    // The model is gone or its generation moved on, whether or not the job was stopped: for a job
    // whose stopped answer still reaches the model.
    bool outdated() const { return gone() || (reader_ && ((*model_).*reader_)() != generation_); }
    bool gone() const { return model_.isNull(); }
    bool stopped() const { return stop_.stop_requested(); }
    const std::stop_token& stop() const { return stop_; }
    Stamp generation() const { return generation_; }

    Model* operator->() const { return model_.data(); }
    Model& operator*() const { return *model_; }

private:
    StaleGuard(Model* model, std::stop_token stop, std::nullptr_t, Stamp none)
        : model_(model), reader_(nullptr), generation_(std::move(none)), stop_(std::move(stop))
    {
    }

    QPointer<Model> model_;
    Reader reader_;
    Stamp generation_;
    std::stop_token stop_;
};

}  // namespace tarnel
