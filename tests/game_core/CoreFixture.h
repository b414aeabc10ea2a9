#pragma once
// A headless engine (temporary data folder, fixed seed, log capture) plus a temporary resource
// store, so each test states the resources it relies on. The store's root is restored afterwards.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/resources/ResourceStore.h"
#include "game/core/PathData.h"
#include "tests/game_core/BusTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace game::test {

class CoreFixture : public qf::test::EngineFixture {
 protected:
  CoreFixture() : previousRoot_(qf::ResourceStore::Instance().root()) {
    qf::ResourceStore::Instance().SetRoot(resources_.path());
  }
  ~CoreFixture() override {
    qf::ResourceStore::Instance().SetRoot(previousRoot_);
    ExpectBusEmpty();
  }

  // Writes a resource file; `path` is the resource path plus extension ("Json/PropConfig.json").
  void WriteResource(std::string_view path, std::string_view text) {
    const std::filesystem::path file = resources_.path() / std::string(path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static void WriteSaveFile(std::string_view saveFilePath, std::string_view text) {
    std::ofstream(PathData::SaveFile(saveFilePath), std::ios::binary) << text;
  }
  static std::string ReadSaveFile(std::string_view saveFilePath) { return ReadFile(PathData::SaveFile(saveFilePath)); }
  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool SaveFileExists(std::string_view saveFilePath) {
    return std::filesystem::exists(PathData::SaveFile(saveFilePath));
  }

 private:
  qf::test::TempFolder resources_;
  std::filesystem::path previousRoot_;
};

}  // namespace game::test
