// savetool: reads and writes the game's save file ("saves.dat") under this build's cipher settings.
//   savetool decode FILE   prints the record's JSON
//   savetool encode FILE   turns a JSON record into the stored text, written to standard output
//   savetool check FILE    says whether the file loads, and why not (exit code 0 or 1)
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "game/persistence/DataInterface.h"

using game::DataInterface;
using game::SaveDecodeResult;
using game::SaveTextStatus;

namespace {

constexpr int kOk = 0, kFailed = 1, kUsage = 2;

int Usage() {
    std::cerr << "usage: savetool decode FILE   print the JSON record held in a save file\n"
                 "       savetool encode FILE   write the stored text of a JSON record to standard output\n"
                 "                              (re-serialised: members in order; a record with problems\n"
                 "                              is refused, naming them)\n"
                 "       savetool check FILE    say whether a save file loads, and why not\n";
    return kUsage;
}

bool ReadInput(const std::string& path, std::string& out) {
    engine::FileReadResult file = engine::ReadWholeFile(path);
    if (file.status == engine::ReadStatus::Ok) {
        out = std::move(file.contents);
        return true;
    }
    std::cerr << "savetool: " << (file.status == engine::ReadStatus::NotFound ? path + ": no such file" : file.error)
              << "\n";
    return false;
}

int Decode(const std::string& path) {
    std::string stored, json, reason;
    if (!ReadInput(path, stored)) return kFailed;
    if (!DataInterface::TryDecrypt(stored, json, reason)) {
        std::cerr << "savetool: " << path << " does not decode: " << reason << "\n";
        return kFailed;
    }
    std::cout << json << "\n";
    if (json.empty()) return kOk;
    // Printed anyway, so that a damaged record can be mended by hand and encoded again.
    SaveDecodeResult record = DataInterface::DecodeSaveText(json, false);
    if (record.status == SaveTextStatus::Unreadable) {
        std::cerr << "savetool: the deciphered text is not a save record: " << record.reason << "\n";
        return kFailed;
    }
    if (record.status == SaveTextStatus::Partial) std::cerr << "savetool: the record has problems: " << record.reason << "\n";
    return kOk;
}

int Encode(const std::string& path) {
    std::string json;
    if (!ReadInput(path, json)) return kFailed;
    SaveDecodeResult record = DataInterface::DecodeSaveText(json, false);
    if (record.status != SaveTextStatus::Parsed) {
        std::cerr << "savetool: " << path << " is not a save record: "
                  << (record.status == SaveTextStatus::Empty ? "the file is empty" : record.reason) << "\n";
        return kFailed;
    }
    std::string stored = DataInterface::GetJsonFromData(record.data, true);
    if (stored.empty()) {
        std::cerr << "savetool: the record cannot be serialised\n";
        return kFailed;
    }
    // The stored text has nothing after it; a line break only for a person reading the terminal.
    std::cout << stored << (::isatty(STDOUT_FILENO) ? "\n" : "") << std::flush;
    return kOk;
}

int Check(const std::string& path) {
    std::string stored;
    if (!ReadInput(path, stored)) return kFailed;
    SaveDecodeResult record = DataInterface::DecodeSaveText(stored, true);
    switch (record.status) {
        case SaveTextStatus::Parsed:
        case SaveTextStatus::Partial: {
            const game::SaveData& d = record.data;
            if (record.status == SaveTextStatus::Partial) std::cout << path << ": loads with problems (" << record.reason << ")\n";
            std::cout << path << ": loads: " << (d.LivelliVisti ? d.LivelliVisti->size() : 0) << " levels seen, "
                      << (d.ItemSbloccati ? d.ItemSbloccati->size() : 0) << " unlocked items, art groups "
                      << (d.ArtsByLevels ? std::to_string(d.ArtsByLevels->size()) : std::string("absent")) << "\n";
            return kOk;
        }
        case SaveTextStatus::Empty:
            std::cout << path << ": empty: loads as the empty record\n";
            return kOk;
        case SaveTextStatus::Unreadable: break;
    }
    std::cout << path << ": does not load: " << record.reason << "\n";
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    // The game's own log lines would mix with the output; the tool reports for itself.
    engine::logging::SetConsole(false);
    const std::string command = argv[1], path = argv[2];
    if (command == "decode") return Decode(path);
    if (command == "encode") return Encode(path);
    if (command == "check") return Check(path);
    return Usage();
}
