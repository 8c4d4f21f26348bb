// Runs a fuzz target once over the inputs it is given (files, or folders of files), without a
// fuzzing engine: the seed corpora become regression tests in builds whose compiler has no
// libFuzzer. A broken property aborts inside the target, naming it; this names the input too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputsIn(const std::filesystem::path& given)
{
    std::error_code error;
    if (!std::filesystem::is_directory(given, error)) return {given};
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(given))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

}  // namespace

int main(int argc, char** argv)
{
    std::size_t replayed = 0;
    for (int index = 1; index < argc; ++index) {
        for (const std::filesystem::path& input : inputsIn(argv[index])) {
            std::ifstream file(input, std::ios::binary);
            if (!file) {
                std::fprintf(stderr, "Cannot read %s\n", input.c_str());
                return 1;
            }
            // Exactly the input's size, so that reading past its end is caught.
            const std::vector<std::uint8_t> data(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>{});
            std::fprintf(stderr, "Replaying %s\n", input.c_str());
            LLVMFuzzerTestOneInput(data.data(), data.size());
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fputs("No inputs to replay.\n", stderr);
        return 1;
    }
    std::fprintf(stderr, "Replayed %zu inputs.\n", replayed);
    return 0;
}
