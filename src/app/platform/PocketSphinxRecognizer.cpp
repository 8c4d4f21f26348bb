#include "app/platform/PocketSphinxRecognizer.h"

#include <pocketsphinx.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

namespace tarnel {
namespace {

constexpr double modelRate = 16'000;
// How many n-best hypotheses are read for the readings of a final result.
constexpr int nbestLimit = 10;

// The words of a hypothesis without the decoder's fillers ("<sil>", "[noise]") and without the
// pronunciation marks of alternative entries ("two(2)").
std::string cleanHypothesis(const char* hypothesis)
{
    if (hypothesis == nullptr) return {};
    std::istringstream words{std::string(hypothesis)};
    std::string word;
    std::string text;
    while (words >> word) {
        if (word.front() == '<' || word.front() == '[' || word.front() == '+') continue;
        if (const auto mark = word.find('('); mark != std::string::npos && mark > 0) word.resize(mark);
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

int wordCount(const std::string& text)
{
    if (text.empty()) return 0;
    return static_cast<int>(std::count(text.begin(), text.end(), ' ')) + 1;
}

}  // namespace

// One utterance at a time on the one decoder: tasks queue in the order they were started, and a
// task cancelled before its turn never touches the decoder.
class PocketSphinxRecognizer::Worker {
public:
    class Task;

    explicit Worker(std::filesystem::path modelFolder) : modelFolder_(std::move(modelFolder)) {}
    ~Worker()
    {
        {
            std::lock_guard lock(mutex_);
            quitting_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) thread_.join();
        if (decoder_ != nullptr) ps_free(decoder_);
    }

    bool prepare()
    {
        std::lock_guard lock(mutex_);
        if (decoder_ != nullptr) return true;
        const std::string hmm = (modelFolder_ / "en-us").string();
        const std::string lm = (modelFolder_ / "en-us.lm.bin").string();
        const std::string dict = (modelFolder_ / "cmudict-en-us.dict").string();
        std::error_code error;
        if (!std::filesystem::is_directory(hmm, error) || !std::filesystem::is_regular_file(lm, error) ||
            !std::filesystem::is_regular_file(dict, error))
            return false;
        cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-lm", lm.c_str(), "-dict",
                                       dict.c_str(), "-logfn", "/dev/null", nullptr);
        if (config == nullptr) return false;
        decoder_ = ps_init(config);
        cmd_ln_free_r(config);
        if (decoder_ == nullptr) return false;
        // The destructor joins the thread before the worker goes.
        thread_ = std::thread([this] { run(); });
        return true;
    }

    std::shared_ptr<Task> start(const std::shared_ptr<Worker>& self, Handler handler);
    void append(Task& task, const std::int16_t* samples, std::size_t frames);
    void end(Task& task);
    void cancel(Task& task);

private:
    void run();
    // One step of the front task, with the lock released around the decoder's work.
    void process(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Task>& task);
    void finishUtterance(const std::shared_ptr<Task>& task);

    std::filesystem::path modelFolder_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool quitting_ = false;
    std::deque<std::shared_ptr<Task>> tasks_;
    std::thread thread_;
    ps_decoder_t* decoder_ = nullptr;
};

class PocketSphinxRecognizer::Worker::Task final : public RecognitionTask {
public:
    Task(std::weak_ptr<Worker> worker, Handler handler) : worker_(std::move(worker)), handler_(std::move(handler)) {}

    void append(const std::int16_t* samples, std::size_t frames, double sampleRate) override
    {
        if (const auto worker = worker_.lock(); worker && sampleRate == modelRate)
            worker->append(*this, samples, frames);
    }
    void endAudio() override
    {
        if (const auto worker = worker_.lock()) worker->end(*this);
    }
    void cancel() override
    {
        if (const auto worker = worker_.lock()) worker->cancel(*this);
    }

private:
    friend class Worker;

    // Weak: the recognizer alone keeps the worker, so that it is never ended on its own thread.
    std::weak_ptr<Worker> worker_;
    Handler handler_;
    // Guarded by the worker's mutex.
    std::deque<std::vector<std::int16_t>> pending_;
    bool ended_ = false;
    bool cancelled_ = false;
    // The worker thread's own.
    bool started_ = false;
    bool spoke_ = false;
    std::string partial_;
};

std::shared_ptr<PocketSphinxRecognizer::Worker::Task>
PocketSphinxRecognizer::Worker::start(const std::shared_ptr<Worker>& self, Handler handler)
{
    auto task = std::make_shared<Task>(self, std::move(handler));
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(task);
    }
    changed_.notify_all();
    return task;
}

void PocketSphinxRecognizer::Worker::append(Task& task, const std::int16_t* samples, std::size_t frames)
{
    {
        std::lock_guard lock(mutex_);
        if (task.ended_ || task.cancelled_) return;
        task.pending_.emplace_back(samples, samples + frames);
    }
    changed_.notify_all();
}

void PocketSphinxRecognizer::Worker::end(Task& task)
{
    {
        std::lock_guard lock(mutex_);
        task.ended_ = true;
    }
    changed_.notify_all();
}

void PocketSphinxRecognizer::Worker::cancel(Task& task)
{
    {
        std::lock_guard lock(mutex_);
        task.cancelled_ = true;
        task.pending_.clear();
    }
    changed_.notify_all();
}

void PocketSphinxRecognizer::Worker::run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] {
            if (quitting_) return true;
            if (tasks_.empty()) return false;
            const Task& front = *tasks_.front();
            return front.cancelled_ || front.ended_ || !front.pending_.empty();
        });
        if (quitting_) break;
        const std::shared_ptr<Task> task = tasks_.front();
        process(lock, task);
    }
}

void PocketSphinxRecognizer::Worker::process(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Task>& task)
{
    if (task->cancelled_) {
        tasks_.pop_front();
        lock.unlock();
        if (task->started_) ps_end_utt(decoder_);
        lock.lock();
        return;
    }
    if (task->pending_.empty()) {
        // Ended with every sample taken: the last result.
        tasks_.pop_front();
        lock.unlock();
        finishUtterance(task);
        lock.lock();
        return;
    }
    std::vector<std::int16_t> samples = std::move(task->pending_.front());
    task->pending_.pop_front();
    lock.unlock();

    if (!task->started_) {
        ps_start_utt(decoder_);
        task->started_ = true;
    }
    ps_process_raw(decoder_, samples.data(), samples.size(), FALSE, FALSE);
    const bool inSpeech = ps_get_in_speech(decoder_) != 0;
    if (inSpeech) task->spoke_ = true;
    std::int32_t score = 0;
    const std::string hypothesis = cleanHypothesis(ps_get_hyp(decoder_, &score));
    if (!hypothesis.empty() && hypothesis != task->partial_) {
        task->partial_ = hypothesis;
        task->handler_(RecognitionResult{.text = hypothesis,
                                         .segments = wordCount(hypothesis),
                                         .transcriptions = {hypothesis},
                                         .isFinal = false},
                       std::nullopt);
    }
    const bool utteranceOver = task->spoke_ && !inSpeech;

    lock.lock();
    if (!utteranceOver) return;
    // The speaker paused: the utterance ends here, and so does the task; later audio is the next
    // task's.
    task->cancelled_ = true;
    task->pending_.clear();
    if (!tasks_.empty() && tasks_.front() == task) tasks_.pop_front();
    lock.unlock();
    finishUtterance(task);
    lock.lock();
}

void PocketSphinxRecognizer::Worker::finishUtterance(const std::shared_ptr<Task>& task)
{
    if (!task->started_) {
        ps_start_utt(decoder_);
        task->started_ = true;
    }
    ps_end_utt(decoder_);
    std::int32_t score = 0;
    const std::string best = cleanHypothesis(ps_get_hyp(decoder_, &score));
    if (best.empty()) {
        task->handler_(std::nullopt, RecognitionError{.noSpeech = true, .description = "No speech was heard."});
        return;
    }
    std::vector<std::string> readings{best};
    int read = 0;
    for (ps_nbest_t* nbest = ps_nbest(decoder_); nbest != nullptr; nbest = ps_nbest_next(nbest)) {
        if (++read > nbestLimit) {
            ps_nbest_free(nbest);
            break;
        }
        std::int32_t nbestScore = 0;
        std::string reading = cleanHypothesis(ps_nbest_hyp(nbest, &nbestScore));
        if (reading.empty() || std::find(readings.begin(), readings.end(), reading) != readings.end()) continue;
        readings.push_back(std::move(reading));
    }
    task->handler_(
        RecognitionResult{
            .text = best, .segments = wordCount(best), .transcriptions = std::move(readings), .isFinal = true},
        std::nullopt);
}

std::filesystem::path PocketSphinxRecognizer::defaultModelFolder() { return "/usr/share/pocketsphinx/model/en-us"; }

PocketSphinxRecognizer::PocketSphinxRecognizer(std::filesystem::path modelFolder)
    : worker_(std::make_shared<Worker>(std::move(modelFolder)))
{
}

PocketSphinxRecognizer::~PocketSphinxRecognizer() = default;

bool PocketSphinxRecognizer::prepare() { return worker_->prepare(); }

std::shared_ptr<RecognitionTask> PocketSphinxRecognizer::startTask(const std::vector<std::string>&, Handler handler)
{
    return worker_->start(worker_, std::move(handler));
}

}  // namespace tarnel
