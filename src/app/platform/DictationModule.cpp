#include "app/platform/DictationModule.h"

#include "app/platform/ModuleDigests.h"
#include "app/platform/OptionalModule.h"
#include "core/shell/ModuleFile.h"

#include <optional>
#include <string>
#include <utility>

namespace tarnel::DictationModule {
namespace {

// What a module that cannot be opened says: what the installation or the run has (OptionalModule),
// or that the module is damaged; nothing when it is missing (dictation then says recognition is
// unavailable). Never the microphone's sentence, which is only for a computer without one.
std::optional<std::string> moduleReason(OptionalModule& module)
{
    // The module's own sentence wins; the switch only runs when it has none.
    if (auto sentence = module.problemSentence()) return sentence;
    switch (module.problem()) {
    case OptionalModule::Problem::damaged:
        return "Tarnel's dictation module" + std::string(ModuleFile::damagedEnding) + ".";
    case OptionalModule::Problem::none:
    case OptionalModule::Problem::missing:
    case OptionalModule::Problem::otherBuild:
    case OptionalModule::Problem::nameTaken:
        break;
    }
    return std::nullopt;
}

// Drops both the tap and the device callback, so a microphone connected later is not announced
// through this object.
class NoMicrophone final : public DictationAudioInput {
public:
    explicit NoMicrophone(std::optional<std::string> reason) : reason_(std::move(reason)) {}

    bool hasDevice() const override { return false; }
    std::optional<std::string> unavailableReason() const override { return reason_; }
    std::optional<std::string> start(Tap) override { return std::string("No capture device was found."); }
    void stop() override {}
    void onDevicesChanged(std::function<void()>) override {}

private:
    std::optional<std::string> reason_;
};

// The handler is dropped uncalled: a caller learns of the failure from prepare() or the null task,
// not from a result.
class NoRecognizer final : public SpeechRecognizer {
public:
    explicit NoRecognizer(std::optional<std::string> reason) : reason_(std::move(reason)) {}

    bool prepare() override { return false; }
    std::optional<std::string> unavailableReason() const override { return reason_; }
    std::shared_ptr<RecognitionTask> startTask(const std::vector<std::string>&, Handler) override { return nullptr; }

private:
    std::optional<std::string> reason_;
};

}  // namespace

OptionalModule& installed()
{
    // Built on the first call and shared by both factories' default arguments.
    static OptionalModule module(TARNEL_DICTATION_MODULE, TARNEL_DICTATION_MODULE_BUILT, ModuleDigests::dictation());
    return module;
}

std::shared_ptr<DictationAudioInput> audioInput(OptionalModule& module)
{
    if (auto* made = module.made<DictationAudioInput>(audioInputEntry)) return std::shared_ptr<DictationAudioInput>(made);
    // The reason is copied in here, so this object's sentence stays fixed; a later call asks the
    // module again.
    return std::make_shared<NoMicrophone>(moduleReason(module));
}

std::shared_ptr<SpeechRecognizer> recognizer(OptionalModule& module)
{
    if (auto* made = module.made<SpeechRecognizer>(recognizerEntry)) return std::shared_ptr<SpeechRecognizer>(made);
    return std::make_shared<NoRecognizer>(moduleReason(module));
}

}  // namespace tarnel::DictationModule
