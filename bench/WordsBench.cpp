// SPDX-FileCopyrightText: 2026 The Lexivor developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading and drawing from word lists of 10 thousand to 110 million lines, each load side by side
// in the same run with the floor it cannot beat: reading the file through one small buffer and
// counting its LFs, as wc -l does. Two more readings are shown for what they are:
// into a fresh buffer of the file's size (every page touched for the first time), and into a
// fresh huge-page buffer by two threads (what any loader that keeps its own copy must at least
// pay when the machine's memory is cold).
//
//   build/release/bench/lexivor_words_bench                       all sizes (needs ~3 GiB of RAM)
//   build/release/bench/lexivor_words_bench --benchmark_filter=/10000$
//
// Memory is warm for Load (a few GiB were freed just before each timing, so the host still backs
// them) and cold for LoadCold (5 s idle first, after which this VM's host has taken freed memory
// back and the first touch of each page costs a host fault).
//
// The generated lists are cached in the temporary folder as lexivor-bench-<lines>.lst.

#include "game/File.h"
#include "toolkit/base/StringList.h"

#include <benchmark/benchmark.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <bit>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Short lower-case words of 4 to 13 letters, about 9.5 bytes a line with its LF, so that
// 110 million lines make close to 1 GiB.
// Lines end in LF unless another break is asked for.
std::string ListFile(std::size_t lines, const std::string& lineBreak = "\n")
{
    const std::string kind = lineBreak == "\n" ? "" : lineBreak == "\r" ? "-cr" : "-crlf";
    const auto path =
        std::filesystem::temp_directory_path() / ("lexivor-bench-" + std::to_string(lines) + kind + ".lst");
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
        chunk += lineBreak;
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

// 16 bytes at a time: a memchr call per line would make the floor three times slower on short
// words than wc -l, and so too easy to beat.
std::size_t CountLfs(const char* p, const char* end)
{
    std::size_t count = 0;
#if defined(__x86_64__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        count += static_cast<std::size_t>(
            std::popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)))));
    }
#endif
    for (; p < end; ++p) {
        count += *p == '\n';
    }
    return count;
}

// The floor: one 128 KiB buffer, read into again and again, so no fresh memory is touched.
std::size_t StreamAndCountLines(const std::string& path)
{
    static char buffer[128 * 1024];
    const int fd = open(path.c_str(), O_RDONLY);
    std::size_t count = 0;
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
        count += CountLfs(buffer, buffer + got);
    }
    close(fd);
    return count;
}

std::size_t FileSize(const std::string& path)
{
    return static_cast<std::size_t>(std::filesystem::file_size(path));
}

void ReadAllAt(int fd, char* into, std::size_t size, off_t offset)
{
    for (std::size_t done = 0; done < size;) {
        const ssize_t got = pread(fd, into + done, size - done, offset + static_cast<off_t>(done));
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
}

// The whole file into a fresh buffer of its size by one thread, then its LFs counted.
std::size_t ReadFreshAndCountLines(const std::string& path)
{
    const std::size_t size = FileSize(path);
    auto buffer = std::make_unique_for_overwrite<char[]>(size);
    const int fd = open(path.c_str(), O_RDONLY);
    ReadAllAt(fd, buffer.get(), size, 0);
    close(fd);
    return CountLfs(buffer.get(), buffer.get() + size);
}

// The whole file into a fresh huge-page buffer, each half by a thread of its own: all that a
// loader keeping its own copy must do, without looking at a byte.
void ReadFreshHugePagesTwoThreads(const std::string& path)
{
    constexpr std::size_t hugePage = std::size_t{2} << 20;
    const std::size_t size = FileSize(path);
    const std::size_t rounded = (size + hugePage - 1) / hugePage * hugePage;
    char* buffer = static_cast<char*>(std::aligned_alloc(hugePage, rounded));
    madvise(buffer, rounded, MADV_HUGEPAGE);
    const int fd = open(path.c_str(), O_RDONLY);
    const std::size_t half = size / 2 / hugePage * hugePage;
    std::thread helper([&] { ReadAllAt(fd, buffer + half, size - half, static_cast<off_t>(half)); });
    for (std::size_t at = 0; at < half; at += std::size_t{1} << 20) {
        ReadAllAt(fd, buffer + at, std::min(std::size_t{1} << 20, half - at), static_cast<off_t>(at));
    }
    helper.join();
    close(fd);
    benchmark::DoNotOptimize(buffer[size / 2]);
    std::free(buffer);
}

// Touches and frees a few GiB, so that the next fresh memory is warm on this VM's host.
void WarmMemory()
{
    constexpr std::size_t bytes = std::size_t{3} << 30;
    char* memory = static_cast<char*>(std::malloc(bytes));
    for (std::size_t i = 0; i < bytes; i += 4096) {
        memory[i] = 1;
    }
    benchmark::DoNotOptimize(memory[bytes / 2]);
    std::free(memory);
}

template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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

// Each round times the floor, the other readings and the load back to back, so all see the same
// machine; memory is warmed before each timing when Warm, left idle 5 s when not.
void Measure(benchmark::State& state, bool warm)
{
    const std::string path = ListFile(static_cast<std::size_t>(state.range(0)));
    const double fileKiB = static_cast<double>(FileSize(path)) / 1024;
    const auto [peakKiB, afterKiB] = LoadMemoryKiB(path);
    const bool large = fileKiB > 64 * 1024;
    auto prepare = [&] {
        if (!large) {
            return;
        }
        if (warm) {
            WarmMemory();
        } else {
            std::this_thread::sleep_for(std::chrono::seconds(5));
        }
    };
    double floor = 0, fresh = 0, twoThreads = 0, load = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        floor += Seconds([&] { benchmark::DoNotOptimize(StreamAndCountLines(path)); });
        prepare();
        fresh += Seconds([&] { benchmark::DoNotOptimize(ReadFreshAndCountLines(path)); });
        prepare();
        twoThreads += Seconds([&] { ReadFreshHugePagesTwoThreads(path); });
        prepare();
        state.ResumeTiming();
        TStringList list;
        const double seconds = Seconds([&] { list.LoadFromFile(path); });
        load += seconds;
        state.SetIterationTime(seconds);
        benchmark::DoNotOptimize(list.Count());
    }
    const auto rounds = static_cast<double>(state.iterations());
    state.counters["file_MiB"] = fileKiB / 1024;
    state.counters["floor_ms"] = 1000 * floor / rounds;
    state.counters["vs_floor"] = load / floor;
    state.counters["vs_fresh_read"] = load / fresh;
    state.counters["vs_2thread_hugepage_read"] = load / twoThreads;
    state.counters["peak_vs_file"] = peakKiB / fileKiB;
    state.counters["after_vs_file"] = afterKiB / fileKiB;
}

void Load(benchmark::State& state)
{
    Measure(state, true);
}

void LoadCold(benchmark::State& state)
{
    Measure(state, false);
}

// A draw from 100 million lines ended by LF (0), CR (1) or CR LF (2): every kind costs the same.
void NextWord(benchmark::State& state)
{
    const char* breaks[] = {"\n", "\r", "\r\n"};
    const std::string path = ListFile(static_cast<std::size_t>(state.range(0)), breaks[state.range(1)]);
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
BENCHMARK(LoadCold)->Arg(110'000'000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(NextWord)
    ->Args({10'000, 0})
    ->Args({1'000'000, 0})
    ->Args({100'000'000, 0})
    ->Args({100'000'000, 1})
    ->Args({100'000'000, 2})
    ->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
