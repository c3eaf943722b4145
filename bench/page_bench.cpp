// The placeholder substitution and the whole page assembly on large synthetic pages, beside the
// physical floor: the same bytes copied 17 times between two buffers.

#include "app/invoice_page.h"
#include "app/placeholders.h"
#include "rt/file_io.h"
#include "rt/text_replace.h"
#include "rt/text_trim.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t MEGABYTE = 1024 * 1024;

// A page of `size` bytes made of 4 KB blocks of markup, each holding every built-in key once.
std::string syntheticPage(std::size_t size) {
    const rt::ArrayRef placeholders = app::PLACEHOLDERS();
    std::string block;
    for (const rt::Row& row : *placeholders)
        block += "<tr><td class='mytd'>" + row[0] + "</td><td>invoice text</td></tr>\r\n";
    while (block.size() < 4096)
        block += "<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit.</p>\r\n";
    block.resize(4096);
    std::string page;
    page.reserve(size);
    while (page.size() + block.size() <= size)
        page += block;
    page.resize(size, ' ');
    return page;
}

void setBytes(benchmark::State& state, std::size_t size) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size));
}

// The floor: 17 passes, each copying the whole page into the other of two buffers.
void copy17(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * MEGABYTE;
    std::string page = syntheticPage(size);
    std::string scratch(size, '\0');
    for (auto _ : state) {
        for (int pass = 0; pass < 17; ++pass) {
            std::memcpy(scratch.data(), page.data(), size);
            page.swap(scratch);
            benchmark::ClobberMemory();
        }
    }
    setBytes(state, size);
}

// The 17 rows of the placeholder table replaced one after another, as the page assembly does.
void substitute17(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * MEGABYTE;
    const std::string original = syntheticPage(size);
    const rt::ArrayRef placeholders = app::PLACEHOLDERS();
    std::string page;
    std::string scratch;
    // One pass before the timing, so that both buffers have grown and been touched: the loop then
    // measures the replacement, not the system's first touch of fresh memory.
    page.assign(original);
    for (const rt::Row& row : *placeholders)
        rt::replaceAll(page, row[0], rt::ALLTRIM(row[1]), scratch);
    for (auto _ : state) {
        state.PauseTiming();
        page.assign(original);
        state.ResumeTiming();
        for (const rt::Row& row : *placeholders)
            rt::replaceAll(page, row[0], rt::ALLTRIM(row[1]), scratch);
        benchmark::DoNotOptimize(page.data());
    }
    setBytes(state, size);
}

// The whole assembly with the page as the first template: read, table, join, substitution.
void assemblePage(benchmark::State& state) {
    const std::size_t size = static_cast<std::size_t>(state.range(0)) * MEGABYTE;
    const fs::path previous = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "page_bench_XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    fs::current_path(folder);
    fs::create_directory("invoice");
    if (!rt::MEMOWRIT("invoice/invoice1.htm", syntheticPage(size)))
        state.SkipWithError("cannot write the template");

    const rt::ArrayRef placeholders = app::PLACEHOLDERS();
    for (auto _ : state)
        benchmark::DoNotOptimize(app::assemblePage(*placeholders));
    setBytes(state, size);

    fs::current_path(previous);
    fs::remove_all(folder);
}

BENCHMARK(copy17)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(substitute17)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(assemblePage)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace
