// The application model's dictation, on the desktop's microphone and speech recognizer.
#include "app/models/app/AppModel.h"

#include "app/models/dictation/Dictation.h"
#include "app/platform/PocketSphinxRecognizer.h"
#include "app/platform/QtAudioInput.h"

namespace tarnel {

// Made on first use: the desktop's audio devices are asked only once dictation is wanted.
Dictation& AppModel::dictation()
{
    if (!dictation_) {
        dictation_ =
            new Dictation(clock_, std::make_shared<QtAudioInput>(), std::make_shared<PocketSphinxRecognizer>(), this);
        models_.push_back(dictation_);
    }
    return *dictation_;
}

}  // namespace tarnel
