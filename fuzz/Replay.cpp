// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a fuzz target's checks without libFuzzer, which clang has for this machine's processor
// alone: on a build for another processor, run under qemu-user, and in every test run. Each seed
// as it is, then changes of the seeds drawn from a fixed seed of our own, so that every run
// checks the same inputs, on every processor.
//
//   REPLAY SEEDS_FOLDER CHANGES

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace {

// The inputs are short, as the fuzz target's own runs keep them.
constexpr std::size_t MostBytes = 262;

void Run(const std::string& input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// A few of the edits a fuzzer makes, weighted towards the bytes the line rules turn on.
std::string Changed(std::string input, std::mt19937& random)
{
    const char kinds[] = {'\r', '\n', '\0', 'a'};
    const unsigned edits = 1 + random() % 8;
    for (unsigned e = 0; e < edits; ++e) {
        const std::size_t at = input.empty() ? 0 : random() % input.size();
        const char byte = random() % 3 == 0 ? static_cast<char>(random()) : kinds[random() % 4];
        switch (random() % 4) {
        case 0:
            if (!input.empty()) {
                input[at] = byte;
            }
            break;
        case 1:
            input.insert(at, 1 + random() % 64, byte);
            break;
        case 2:
            input.erase(at, random() % 16);
            break;
        default:
            input.insert(at, input.substr(at, random() % 32));
        }
    }
    // Half of them read another way: the first bytes say how.
    if (!input.empty() && random() % 2 == 0) {
        input[0] = static_cast<char>(random());
    }
    input.resize(std::min(input.size(), MostBytes));
    return input;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEEDS_FOLDER CHANGES\n", argv[0]);
        return 2;
    }
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::string> seeds;
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        names.push_back(entry.path());
    }
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        std::ifstream file(name, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        Run(seeds.back());
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return 1;
    }
    const unsigned long changes = std::strtoul(argv[2], nullptr, 10);
    std::mt19937 random(20270102);
    for (unsigned long i = 0; i < changes; ++i) {
        Run(Changed(seeds[random() % seeds.size()], random));
    }
    std::printf("%zu seeds and %lu changes of them checked\n", seeds.size(), changes);
    return 0;
}
