// The metrics client's JSON reader and writer against nlohmann-json on a 64 KiB
// configuration document. Prints "name: value unit" lines after the benchmark table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "metrics_client/Json.h"
#include "metrics_client/JsonBuilder.h"
#include "metrics_client/KelvaneConfig.h"
#include "metrics_client/Utf16.h"

namespace {

using KelvaneSdk::JsonBuilder;

// One top-level entry of the configuration, as plain data.
struct Entry {
    // The order matters: MakeDocument casts i % 5 to this type, so a new kind also needs a new
    // modulus there and a case in both switches.
    enum Kind { Integer, Flag, Text, Nested, List } Type;
    std::string Key;
    std::int64_t Number = 0;
    bool Value = false;
    std::string Label;
    std::vector<std::int32_t> Numbers;
};

// The same content in four forms. Tree is an ordered_json so that its dump keeps the order of
// Entries; that is what lets the text from WriteDocument be compared with Utf8 byte for byte.
struct Document {
    std::vector<Entry> Entries;
    nlohmann::ordered_json Tree;
    std::string Utf8;
    std::u16string Utf16;
};

Document MakeDocument() {
    Document doc;
    // The size test sees Utf8 as of the last dump, which is renewed only every 64 entries because
    // dumping the whole tree each time would be slow. The document therefore ends somewhat above
    // 64 KiB, with one entry more than a multiple of 64.
    for (int i = 0; doc.Utf8.size() < 64 * 1024; ++i) {
        Entry e;
        e.Key = "setting_" + std::to_string(i);
        e.Type = static_cast<Entry::Kind>(i % 5);
        // Ranges from -5000 to 94999, so both signs occur: entry 0 gets -5000 and entry 5 gets
        // 39595 - 5000 = 34595.
        e.Number = (i * 7919) % 100000 - 5000;
        e.Value = i % 2 == 0;
        // The quotes, tab and backslash need escaping, and the two bytes C3 A9 are one non-ASCII
        // character, so strings are not just plain copies.
        e.Label = "theme \"" + std::to_string(i) + "\" caf\xC3\xA9\tline\\end";
        for (int k = 0; k < 8; ++k)
            e.Numbers.push_back(i * 10 + k);
        switch (e.Type) {
            case Entry::Integer:
                doc.Tree[e.Key] = e.Number;
                break;
            case Entry::Flag:
                doc.Tree[e.Key] = e.Value;
                break;
            case Entry::Text:
                doc.Tree[e.Key] = e.Label;
                break;
            case Entry::Nested:
                // nlohmann turns a list of pairs that start with strings into an object. The order
                // of these keys must match the one in WriteDocument.
                doc.Tree[e.Key] = {{"level", e.Number},
                                   {"enabled", e.Value},
                                   {"name", e.Label},
                                   {"steps", e.Numbers}};
                break;
            case Entry::List:
                doc.Tree[e.Key] = e.Numbers;
                break;
        }
        // The tree has taken its copies by now, so the entry can be moved from.
        doc.Entries.push_back(std::move(e));
        if (i % 64 == 0)
            doc.Utf8 = doc.Tree.dump();
    }
    doc.Utf8 = doc.Tree.dump();
    doc.Utf16 = KelvaneSdk::Utf16::FromUtf8(doc.Utf8);
    return doc;
}

// Built on the first call and shared from then on. main makes that call before any benchmark,
// which keeps the building out of the timings.
const Document& Doc() {
    static const Document doc = MakeDocument();
    return doc;
}

void WriteNumbers(JsonBuilder& b, const std::vector<std::int32_t>& numbers) {
    b.BeginArray();
    for (auto n : numbers)
        b.WriteValue(n);
    b.EndArray();
}

// Must mirror the tree built in MakeDocument, key for key and in the same order, or the check in
// main fails.
void WriteDocument(JsonBuilder& b, const std::vector<Entry>& entries) {
    b.BeginObject();
    for (const auto& e : entries) {
        b.WriteKey(e.Key);
        switch (e.Type) {
            case Entry::Integer:
                b.WriteValue(e.Number);
                break;
            case Entry::Flag:
                b.WriteValue(e.Value);
                break;
            case Entry::Text:
                b.WriteValue(e.Label);
                break;
            case Entry::Nested:
                b.BeginObject();
                b.WriteKey("level");
                b.WriteValue(e.Number);
                b.WriteKey("enabled");
                b.WriteValue(e.Value);
                b.WriteKey("name");
                b.WriteValue(e.Label);
                b.WriteKey("steps");
                WriteNumbers(b, e.Numbers);
                b.EndObject();
                break;
            case Entry::List:
                WriteNumbers(b, e.Numbers);
                break;
        }
    }
    b.EndObject();
}

std::string WriteDocument(const std::vector<Entry>& entries) {
    JsonBuilder b;
    WriteDocument(b, entries);
    return b.ToString();
}

// Parses text already converted to UTF-16, so the conversion is not in this time. The byte count
// is still that of the UTF-8 text, as in the other benchmarks, which keeps the rates comparable.
void ReaderParse(benchmark::State& state) {
    const auto& doc = Doc();
    for (auto _ : state) {
        auto tokens = KelvaneSdk::Json::ParseObject(doc.Utf16);
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(doc.Utf8.size()));
}

// Starts from the same UTF-8 text as NlohmannParse, so these two compare from equal input.
void ConfigFromUtf8(benchmark::State& state) {
    const auto& doc = Doc();
    for (auto _ : state) {
        auto config = KelvaneSdk::KelvaneConfig::TryParse(doc.Utf8);
        benchmark::DoNotOptimize(config);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(doc.Utf8.size()));
}

void NlohmannParse(benchmark::State& state) {
    const auto& doc = Doc();
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(doc.Utf8);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(doc.Utf8.size()));
}

void WriterBuild(benchmark::State& state) {
    const auto& doc = Doc();
    for (auto _ : state) {
        // A new builder for each pass, so the growth of its storage is part of the measured cost.
        JsonBuilder b;
        WriteDocument(b, doc.Entries);
        benchmark::DoNotOptimize(b.ToString().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(doc.Utf8.size()));
}

void NlohmannDump(benchmark::State& state) {
    const auto& doc = Doc();
    for (auto _ : state) {
        std::string text = doc.Tree.dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(doc.Utf8.size()));
}

// main looks the results up by these names as strings, so a renamed function must be renamed there
// too.
BENCHMARK(ReaderParse);
BENCHMARK(ConfigFromUtf8);
BENCHMARK(NlohmannParse);
BENCHMARK(WriterBuild);
BENCHMARK(NlohmannDump);

// Keeps the table on the console and the time per iteration of each benchmark.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            NanosecondsPerIteration[run.benchmark_name()] =
                run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond   ? 1e3
                                             : run.time_unit == benchmark::kMillisecond ? 1e6
                                                                                        : 1.0);
        // The base class still prints the table.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> NanosecondsPerIteration;
};

}  // namespace

int main(int argc, char** argv) {
    const auto& doc = Doc();
    // Guards the comparison: timings are taken only if the writer gives exactly nlohmann's bytes
    // and the reader accepts the document.
    if (WriteDocument(doc.Entries) != doc.Utf8 || !KelvaneSdk::Json::ParseObject(doc.Utf16)) {
        std::fprintf(stderr, "the reader or writer disagrees with nlohmann on the document\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& ns = reporter.NanosecondsPerIteration;
    // Divides the first time by the second, so 30000 ns against 10000 ns gives 3.00 and a value
    // above 1 means the second is faster.
    auto ratio = [&](const char* slow, const char* fast) { return ns[slow] / ns[fast]; };
    const double mib = static_cast<double>(doc.Utf8.size()) / (1024.0 * 1024.0);
    std::printf("json document size: %zu bytes\n", doc.Utf8.size());
    // Size over seconds: 0.0625 MiB in 125000 ns would be 500 MiB/s.
    std::printf("json reader parse: %.1f MiB/s\n", mib / (ns["ReaderParse"] * 1e-9));
    std::printf("json nlohmann parse: %.1f MiB/s\n", mib / (ns["NlohmannParse"] * 1e-9));
    std::printf("json reader/nlohmann: %.2f ratio\n", ratio("NlohmannParse", "ReaderParse"));
    std::printf("json config from utf-8/nlohmann: %.2f ratio\n",
                ratio("NlohmannParse", "ConfigFromUtf8"));
    std::printf("json writer: %.1f MiB/s\n", mib / (ns["WriterBuild"] * 1e-9));
    std::printf("json nlohmann dump: %.1f MiB/s\n", mib / (ns["NlohmannDump"] * 1e-9));
    std::printf("json writer/nlohmann: %.2f ratio\n", ratio("NlohmannDump", "WriterBuild"));
    benchmark::Shutdown();
    return 0;
}
