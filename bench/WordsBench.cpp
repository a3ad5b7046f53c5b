// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading and drawing from word lists of 10 thousand to 110 million lines, each load side by side
// with the floor it cannot beat: reading the same file and counting its LFs with memchr.
//
//   build/bench/lexivor_words_bench                       all sizes (needs ~3 GiB of RAM)
//   build/bench/lexivor_words_bench --benchmark_filter=/10000$
//
// The generated lists are cached in the temporary folder as lexivor-bench-<lines>.lst.

#include "game/File.h"
#include "toolkit/base/StringList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

// Short lower-case words of 4 to 13 letters, about 9.5 bytes a line with its LF, so that
// 110 million lines make close to 1 GiB.
std::string ListFile(std::size_t lines)
{
    const auto path = std::filesystem::temp_directory_path() / ("lexivor-bench-" + std::to_string(lines) + ".lst");
    if (std::filesystem::exists(path)) {
        return path.string();
    }
    const auto partial = path.string() + ".part";
    std::ofstream out(partial, std::ios::binary);
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    std::string chunk;
    for (std::size_t i = 0; i < lines; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const auto length = 4 + state % 10;
        for (std::uint64_t k = 0; k < length; ++k) {
            chunk += static_cast<char>('a' + (state >> (5 * k % 60)) % 26);
        }
        chunk += '\n';
        if (chunk.size() > (1 << 20)) {
            out << chunk;
            chunk.clear();
        }
    }
    out << chunk;
    out.close();
    std::filesystem::rename(partial, path);
    return path.string();
}

std::size_t ReadAndCountLines(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY);
    const auto size = static_cast<std::size_t>(lseek(fd, 0, SEEK_END));
    lseek(fd, 0, SEEK_SET);
    auto buffer = std::make_unique_for_overwrite<char[]>(size);
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = read(fd, buffer.get() + done, size - done);
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    close(fd);
    std::size_t count = 0;
    for (const char *p = buffer.get(), *end = p + size; (p = static_cast<const char*>(std::memchr(p, '\n', end - p)));
         ++p) {
        ++count;
    }
    return count;
}

std::size_t StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stoul(line.substr(std::strlen(field)));
        }
    }
    return 0;
}

// Hands freed memory back to the system first, so that the next reading of the peak counts only
// what is allocated after this call.
void ResetPeakMemory()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Peak and lasting memory of one load, beyond what the process held before it.
std::pair<double, double> LoadMemoryKiB(const std::string& path)
{
    ResetPeakMemory();
    const auto before = static_cast<double>(StatusKiB("VmRSS:"));
    TStringList list;
    list.LoadFromFile(path);
    return {static_cast<double>(StatusKiB("VmHWM:")) - before, static_cast<double>(StatusKiB("VmRSS:")) - before};
}

// Each round times the baseline and the load back to back, so both see the same machine.
void Load(benchmark::State& state)
{
    const std::string path = ListFile(static_cast<std::size_t>(state.range(0)));
    const double fileKiB = static_cast<double>(std::filesystem::file_size(path)) / 1024;
    const auto [peakKiB, afterKiB] = LoadMemoryKiB(path);
    double baselineSeconds = 0;
    double loadSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReadAndCountLines(path));
        baselineSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        TStringList list;
        start = std::chrono::steady_clock::now();
        list.LoadFromFile(path);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        loadSeconds += seconds;
        state.SetIterationTime(seconds);
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["file_MiB"] = fileKiB / 1024;
    state.counters["baseline_ms"] = 1000 * baselineSeconds / static_cast<double>(state.iterations());
    state.counters["vs_baseline"] = loadSeconds / baselineSeconds;
    state.counters["peak_vs_file"] = peakKiB / fileKiB;
    state.counters["after_vs_file"] = afterKiB / fileKiB;
}

void NextWord(benchmark::State& state)
{
    const std::string path = ListFile(static_cast<std::size_t>(state.range(0)));
    WordsList words;
    words.Load(path);
    for (auto _ : state) {
        if (words.List->Count() == 0) {
            state.PauseTiming();
            words.Load(path);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(words.NextWord());
    }
}

BENCHMARK(Load)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(100'000'000)
    ->Arg(110'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(NextWord)->Arg(10'000)->Arg(1'000'000)->Arg(100'000'000)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
