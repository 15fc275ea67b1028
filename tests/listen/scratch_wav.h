#pragma once
// A scratch WAV path in the temporary folder, unique to this process, removed with its owner.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace gn::listen {

class ScratchWav {
 public:
  explicit ScratchWav(const std::string& prefix)
      : path_((std::filesystem::temp_directory_path() /
               (prefix + std::to_string(getpid()) + "_" + std::to_string(counter()++) + ".wav"))
                  .string()) {}
  ~ScratchWav() { std::filesystem::remove(path_); }
  ScratchWav(const ScratchWav&) = delete;
  ScratchWav& operator=(const ScratchWav&) = delete;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::string path_;
};

}  // namespace gn::listen
