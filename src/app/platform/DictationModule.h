#pragma once

#include "app/platform/DictationAudioInput.h"
#include "app/platform/SpeechRecognizer.h"

#include <memory>

namespace tarnel {

class OptionalModule;

// Dictation's microphone and recognizer (Qt Multimedia and PocketSphinx, with the sound and speech
// libraries under them) live in a module of their own, opened when dictation is first wanted: a
// start does not load them. When the module cannot be opened, the microphone has no device and the
// recognizer cannot get ready, which dictation reports as it reports a recognizer that is missing;
// both say why when the module is of another build (Tarnel was updated while it ran) or damaged.
namespace DictationModule {

// The module as installed beside the application's, else as built.
OptionalModule& installed();

// Made on the GUI thread, where the microphone lives.
std::shared_ptr<DictationAudioInput> audioInput(OptionalModule& module = installed());
std::shared_ptr<SpeechRecognizer> recognizer(OptionalModule& module = installed());

// The entry points the module exports; each hands over a new object.
inline constexpr const char* audioInputEntry = "tarnel_dictation_audio_input";
inline constexpr const char* recognizerEntry = "tarnel_dictation_recognizer";

}  // namespace DictationModule
}  // namespace tarnel
