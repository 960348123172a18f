// Save and load of a full record (51 unlocked items, seven full art groups) in the stored text form,
// against the JSON step alone. Goals: save <= 1.6 x serialising the JSON, load <= 1.2 x parsing it;
// serialising eight times the art groups (only an edited record holds more than seven) costs at most
// sixteen times as much: linear (with some cache cost), where indexing the groups by name was quadratic.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ratio.h"
#include "engine/core/log.h"
#include "game/persistence/DataInterface.h"

using game::DataInterface;
using game::SaveData;

namespace {

SaveData FullRecord() {
    static const char* groups[] = {"Sfondo", "Nebbia", "BiancoNero", "Deserto", "Carboncino", "Cartoncino", "Giungla"};
    SaveData d = SaveData::Empty();
    d.LivelliVisti = std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6};
    d.LastLevel = 6;
    // Every group full: each of the 51 items also sits in its level's group.
    for (int i = 0; i < 51; ++i) {
        std::string name = std::string(groups[i % 7]) + "_Quadro_" + std::to_string(i);
        d.ItemSbloccati->push_back(name);
        (*d.ArtsByLevels)[i % 7].push_back(name);
    }
    d.Sensitivity = 1.25f;
    d.MusicVolume = 0.8f;
    d.FxVolume = 0.35f;
    return d;
}

struct Quiet {
    Quiet() { engine::logging::SetConsole(false); }
};

void BM_SerialiseJson(benchmark::State& st) {
    Quiet q;
    SaveData d = FullRecord();
    for (auto _ : st) benchmark::DoNotOptimize(DataInterface::GetJsonFromData(d, false));
}

void BM_Save(benchmark::State& st) {
    Quiet q;
    SaveData d = FullRecord();
    for (auto _ : st) benchmark::DoNotOptimize(DataInterface::GetJsonFromData(d, true));
}

void BM_ParseJson(benchmark::State& st) {
    Quiet q;
    std::string json = DataInterface::GetJsonFromData(FullRecord(), false);
    st.counters["json_bytes"] = double(json.size());
    for (auto _ : st) benchmark::DoNotOptimize(DataInterface::GetDataFromJson(json, false));
}

void BM_Load(benchmark::State& st) {
    Quiet q;
    std::string stored = DataInterface::GetJsonFromData(FullRecord(), true);
    st.counters["stored_bytes"] = double(stored.size());
    for (auto _ : st) benchmark::DoNotOptimize(DataInterface::GetDataFromJson(stored, true));
}

void BM_SaveVsSerialise(benchmark::State& st) {
    Quiet q;
    SaveData d = FullRecord();
    bench::Ratio(
        st, [&] { benchmark::DoNotOptimize(DataInterface::GetJsonFromData(d, false)); },
        [&] { benchmark::DoNotOptimize(DataInterface::GetJsonFromData(d, true)); }, 1.6);
}

void BM_LoadVsParse(benchmark::State& st) {
    Quiet q;
    std::string json = DataInterface::GetJsonFromData(FullRecord(), false);
    std::string stored = DataInterface::Crypt(json);
    bench::Ratio(
        st, [&] { benchmark::DoNotOptimize(DataInterface::GetDataFromJson(json, false)); },
        [&] { benchmark::DoNotOptimize(DataInterface::GetDataFromJson(stored, true)); }, 1.2);
}

SaveData ManyGroups(int count) {
    SaveData d = SaveData::Empty();
    for (int g = 0; g < count; ++g) (*d.ArtsByLevels)[g] = {"item_" + std::to_string(g)};
    return d;
}

void BM_SerialiseManyGroupsVsFew(benchmark::State& st) {
    Quiet q;
    SaveData few = ManyGroups(2000), many = ManyGroups(16000);
    bench::Ratio(
        st, [&] { benchmark::DoNotOptimize(DataInterface::GetJsonFromData(few, false)); },
        [&] { benchmark::DoNotOptimize(DataInterface::GetJsonFromData(many, false)); }, 16.0);
}

BENCHMARK(BM_SerialiseJson);
BENCHMARK(BM_Save);
BENCHMARK(BM_ParseJson);
BENCHMARK(BM_Load);
BENCHMARK(BM_SaveVsSerialise)->UseManualTime();
BENCHMARK(BM_LoadVsParse)->UseManualTime();
BENCHMARK(BM_SerialiseManyGroupsVsFew)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
