/*
 * Creates an empty folder on construction and deletes it with its contents on destruction.
 */
#pragma once
// A fresh folder under the system's temporary folder for one test, removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace core::testing_support {

class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view tag) {
    std::string name = "tessoria_";
    name += tag;
    name += "_" + std::to_string(::getpid()) + "_";
    // There is no current test outside a running one, so build this in a test or its fixture.
    name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    path_ = std::filesystem::temp_directory_path() / name;
    // Clears leftovers; a second folder with the same tag in the same test would wipe the first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace core::testing_support
