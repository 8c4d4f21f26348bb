#pragma once

#include "app/platform/SpeechRecognizer.h"

#include <filesystem>
#include <memory>

namespace tarnel {

// Speech recognition on this computer with PocketSphinx's US English model, on a worker thread of
// its own: hypotheses come as partial results, the end of an utterance as the final result with the
// n-best list as its readings, and an utterance without words as "no speech". Nothing leaves the
// computer and no recording is kept. Contextual hints are not used: the model's vocabulary is fixed.
class PocketSphinxRecognizer final : public SpeechRecognizer {
public:
    // Where Debian's pocketsphinx-en-us puts the model.
    static std::filesystem::path defaultModelFolder();

    explicit PocketSphinxRecognizer(std::filesystem::path modelFolder = defaultModelFolder());
    ~PocketSphinxRecognizer() override;
    PocketSphinxRecognizer(const PocketSphinxRecognizer&) = delete;
    PocketSphinxRecognizer& operator=(const PocketSphinxRecognizer&) = delete;

    bool prepare() override;
    std::shared_ptr<RecognitionTask> startTask(const std::vector<std::string>& hints, Handler handler) override;

private:
    class Worker;
    std::shared_ptr<Worker> worker_;
};

}  // namespace tarnel
