/*
 * Records the default capture device and hands its samples on as they arrive. `start` puts a
 * write-only device between Qt's audio source and the tap: the source pushes bytes into it, and
 * each push calls the tap on the spot with the whole samples it has. `stop` takes both down, and
 * runs at the head of `start` too, so a new recording replaces the last.
 */
#include "app/platform/QtAudioInput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>

#include <cstdint>
#include <utility>

namespace tarnel {

// Where the audio source writes: each write is handed to the tap as whole 16-bit samples.
class QtAudioInput::Sink final : public QIODevice {
public:
    explicit Sink(Tap tap) : tap_(std::move(tap)) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // A write may end inside a sample: with 5 bytes pending, 2 samples (4 bytes) go to the tap
        // and the fifth byte waits for the next write.
        pending_.append(data, size);
        const auto frames = static_cast<std::size_t>(pending_.size()) / sizeof(std::int16_t);
        if (frames > 0) {
            tap_(reinterpret_cast<const std::int16_t*>(pending_.constData()), frames, QtAudioInput::sampleRate);
            // The tap's pointer leads into `pending_`, so it holds only until this removal.
            pending_.remove(0, static_cast<qsizetype>(frames * sizeof(std::int16_t)));
        }
        return size;
    }

private:
    Tap tap_;
    QByteArray pending_;
};

QtAudioInput::QtAudioInput() = default;

QtAudioInput::~QtAudioInput() { stop(); }

bool QtAudioInput::hasDevice() const { return !QMediaDevices::audioInputs().isEmpty(); }

std::optional<std::string> QtAudioInput::start(Tap tap)
{
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) return std::string("No capture device was found.");
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    sink_ = std::make_unique<Sink>(std::move(tap));
    source_ = std::make_unique<QAudioSource>(device, format);
    source_->start(sink_.get());
    if (source_->error() != QAudio::NoError) {
        // Read before `stop`, which destroys the source.
        const QAudio::Error error = source_->error();
        stop();
        switch (error) {
        case QAudio::OpenError:
            return std::string("The capture device couldn't be opened.");
        case QAudio::IOError:
            return std::string("The capture device couldn't be read.");
        case QAudio::UnderrunError:
        case QAudio::FatalError:
        case QAudio::NoError:
            break;
        }
        return std::string("The capture device stopped.");
    }
    return std::nullopt;
}

void QtAudioInput::stop()
{
    // The source writes through a bare pointer to the sink, so it goes first.
    if (source_) source_->stop();
    source_.reset();
    sink_.reset();
}

void QtAudioInput::onDevicesChanged(std::function<void()> changed)
{
    QObject::connect(&devices_, &QMediaDevices::audioInputsChanged, &devices_, std::move(changed));
}

}  // namespace tarnel
