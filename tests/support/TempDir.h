// A fresh folder per test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace qm {

// Each instance owns one folder under the system temp directory, named with random digits, made on
// construction and removed with everything in it on destruction.
class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        // The name joins two random_device draws, so draws of 123 and 456 give "qm-test-123456".
        path_ = std::filesystem::temp_directory_path() / ("qm-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor; the
        // folder is then left behind.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }

    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream is flushed and closed at the end of this statement, so a following
        // Read sees all of `bytes`.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::stringstream ss;
        // If the file is missing, nothing is copied and str() is empty.
        ss << in.rdbuf();
        return ss.str();
    }

  private:
    std::filesystem::path path_;
};

}  // namespace qm
