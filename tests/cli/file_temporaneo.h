#pragma once
// A file in the temporary folder holding the given bytes for as long as the object lives.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace korva::cli {

class FileTemporaneo {
public:
    explicit FileTemporaneo(const std::string& contenuto)
        : percorso_(std::filesystem::temp_directory_path() /
                    ("korva-" + std::to_string(getpid()) + "-" + std::to_string(numero++))) {
        std::ofstream(percorso_, std::ios::binary) << contenuto;
    }
    ~FileTemporaneo() { std::filesystem::remove(percorso_); }
    FileTemporaneo(const FileTemporaneo&) = delete;
    FileTemporaneo& operator=(const FileTemporaneo&) = delete;

    std::string percorso() const { return percorso_.string(); }

private:
    static inline std::atomic<int> numero = 0;
    std::filesystem::path percorso_;
};

} // namespace korva::cli
