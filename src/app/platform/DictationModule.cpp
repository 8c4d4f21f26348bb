#include "app/platform/DictationModule.h"

#include "app/platform/OptionalModule.h"

#include <optional>
#include <string>
#include <utility>

namespace tarnel::DictationModule {
namespace {

class NoMicrophone final : public DictationAudioInput {
public:
    bool hasDevice() const override { return false; }
    std::optional<std::string> start(Tap) override { return std::string("No capture device was found."); }
    void stop() override {}
    void onDevicesChanged(std::function<void()>) override {}
};

class NoRecognizer final : public SpeechRecognizer {
public:
    bool prepare() override { return false; }
    std::shared_ptr<RecognitionTask> startTask(const std::vector<std::string>&, Handler) override { return nullptr; }
};

template <typename Made, typename Fallback>
std::shared_ptr<Made> make(OptionalModule& module, const char* entry)
{
    if (Made* made = module.made<Made>(entry)) return std::shared_ptr<Made>(made);
    return std::make_shared<Fallback>();
}

}  // namespace

OptionalModule& installed()
{
    static OptionalModule module(TARNEL_DICTATION_MODULE, TARNEL_DICTATION_MODULE_BUILT);
    return module;
}

std::shared_ptr<DictationAudioInput> audioInput(OptionalModule& module)
{
    return make<DictationAudioInput, NoMicrophone>(module, audioInputEntry);
}

std::shared_ptr<SpeechRecognizer> recognizer(OptionalModule& module)
{
    return make<SpeechRecognizer, NoRecognizer>(module, recognizerEntry);
}

}  // namespace tarnel::DictationModule
