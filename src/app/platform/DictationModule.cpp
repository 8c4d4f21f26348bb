#include "app/platform/DictationModule.h"

#include "app/platform/ModuleDigests.h"
#include "app/platform/OptionalModule.h"
#include "core/shell/ModuleFile.h"

#include <optional>
#include <string>
#include <utility>

namespace tarnel::DictationModule {
namespace {

// What a module that cannot be opened says: that Tarnel was updated, or that the module is damaged;
// nothing when it is missing (dictation then says recognition is unavailable). Never the microphone's
// sentence, which is only for a computer without one.
std::optional<std::string> moduleReason(OptionalModule::Problem problem)
{
    switch (problem) {
    case OptionalModule::Problem::otherBuild:
        return std::string(ModuleFile::updatedSentence);
    case OptionalModule::Problem::damaged:
        return "Tarnel's dictation module" + std::string(ModuleFile::damagedEnding) + ".";
    case OptionalModule::Problem::none:
    case OptionalModule::Problem::missing:
        break;
    }
    return std::nullopt;
}

class NoMicrophone final : public DictationAudioInput {
public:
    explicit NoMicrophone(OptionalModule::Problem problem) : problem_(problem) {}

    bool hasDevice() const override { return false; }
    std::optional<std::string> unavailableReason() const override { return moduleReason(problem_); }
    std::optional<std::string> start(Tap) override { return std::string("No capture device was found."); }
    void stop() override {}
    void onDevicesChanged(std::function<void()>) override {}

private:
    OptionalModule::Problem problem_;
};

class NoRecognizer final : public SpeechRecognizer {
public:
    explicit NoRecognizer(OptionalModule::Problem problem) : problem_(problem) {}

    bool prepare() override { return false; }
    std::optional<std::string> unavailableReason() const override { return moduleReason(problem_); }
    std::shared_ptr<RecognitionTask> startTask(const std::vector<std::string>&, Handler) override { return nullptr; }

private:
    OptionalModule::Problem problem_;
};

}  // namespace

OptionalModule& installed()
{
    static OptionalModule module(TARNEL_DICTATION_MODULE, TARNEL_DICTATION_MODULE_BUILT, ModuleDigests::dictation());
    return module;
}

std::shared_ptr<DictationAudioInput> audioInput(OptionalModule& module)
{
    if (auto* made = module.made<DictationAudioInput>(audioInputEntry)) return std::shared_ptr<DictationAudioInput>(made);
    return std::make_shared<NoMicrophone>(module.problem());
}

std::shared_ptr<SpeechRecognizer> recognizer(OptionalModule& module)
{
    if (auto* made = module.made<SpeechRecognizer>(recognizerEntry)) return std::shared_ptr<SpeechRecognizer>(made);
    return std::make_shared<NoRecognizer>(module.problem());
}

}  // namespace tarnel::DictationModule
