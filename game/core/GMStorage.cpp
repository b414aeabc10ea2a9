#include "game/core/GMStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "game/core/PathData.h"

namespace game {

namespace {

std::string PathText(const std::filesystem::path& file) {
  return file.string();
}

[[noreturn]] void ThrowWriteError(const std::filesystem::path& file, const char* step, int error) {
  throw std::runtime_error("cannot save " + PathText(file) + ": " + step + " failed: " + std::strerror(error));
}

// Writes the whole text to a new file and flushes it to disk; throws on any failure.
void WriteDurably(const std::filesystem::path& file, std::string_view text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ThrowWriteError(file, "open", errno);
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      ThrowWriteError(file, "write", error);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    ThrowWriteError(file, "fsync", error);
  }
  if (::close(fd) != 0) ThrowWriteError(file, "close", errno);
}

// Makes a rename inside the folder durable as well.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the file itself is safe; only the rename's durability is weaker
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void GMStorage::Save(std::string_view path, std::string_view text) {
  const std::filesystem::path file = PathData::SaveFile(path);
  std::error_code ec;
  qf::log::Info(std::filesystem::exists(file, ec) ? "打开" : "创建");

  std::filesystem::path temporary = file;
  temporary += ".tmp";
  try {
    WriteDurably(temporary, text);
  } catch (...) {
    std::filesystem::remove(temporary, ec);
    throw;
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    throw std::runtime_error("cannot save " + PathText(file) + ": rename failed: " + ec.message());
  }
  SyncFolder(file.parent_path());

  qf::log::Info("保存：" + std::string(text));
  qf::log::Info("位置：" + PathText(file));
}

std::optional<std::string> GMStorage::Load(std::string_view path) {
  const std::filesystem::path file = PathData::SaveFile(path);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    Save(path, "");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + PathText(file));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void GMStorage::DeletFile(std::string_view path) {
  const std::filesystem::path file = PathData::SaveFile(path);
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
}

bool GMStorage::IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::filesystem::path GMStorage::CorruptSaveName(const std::filesystem::path& file) {
  std::filesystem::path candidate = file;
  candidate += ".corrupt";
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(candidate, ec); ++n) {
    candidate = file;
    candidate += ".corrupt." + std::to_string(n);
  }
  return candidate;
}

void GMStorage::SetAsideCorruptSave(std::string_view path, const std::string& reason) {
  const std::filesystem::path file = PathData::SaveFile(path);
  const std::filesystem::path keptAs = CorruptSaveName(file);
  std::error_code ec;
  std::filesystem::rename(file, keptAs, ec);
  if (ec) {
    qf::log::Error("save file " + PathText(file) + " does not parse (" + reason +
                   ") and could not be moved aside: " + ec.message());
  } else {
    qf::log::Error("save file " + PathText(file) + " does not parse (" + reason + "); kept aside as " +
                   PathText(keptAs));
  }
  ReportCorruptSave(file, ec ? file : keptAs);
}

void GMStorage::ThrowMissingResource(std::string_view resourcePath) {
  throw qf::ResourceError("resource '" + std::string(resourcePath) + "' is missing");
}

void GMStorage::ThrowUnfitResource(std::string_view resourcePath, const std::string& typeName,
                                   const std::string& reason) {
  throw qf::ResourceError("resource '" + std::string(resourcePath) + "' is not a valid " + typeName + ": " + reason);
}

}  // namespace game
