#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvolix::testing_support {

// A fresh, empty folder of its own for a test, removed afterwards with
// everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // The names of everything in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace tarvolix::testing_support
