// The entry points of the dictation module, which the application opens when dictation is first
// wanted (see DictationModule): the microphone through Qt Multimedia, speech through PocketSphinx.
#include "app/platform/DictationModule.h"
#include "app/platform/PocketSphinxRecognizer.h"
#include "app/platform/QtAudioInput.h"

extern "C" __attribute__((visibility("default"))) tarnel::DictationAudioInput* tarnel_dictation_audio_input()
{
    return new tarnel::QtAudioInput();
}

extern "C" __attribute__((visibility("default"))) tarnel::SpeechRecognizer* tarnel_dictation_recognizer()
{
    return new tarnel::PocketSphinxRecognizer();
}
