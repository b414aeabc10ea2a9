/*
 * Keeps save files whole on disk: a save is written to a temporary file, flushed, and then renamed
 * over the old one, so a failed write leaves the earlier save as it was. Reading sorts a file into
 * missing, unreadable or text, and an unreadable one is moved aside under a free name instead of
 * being overwritten later. CheckDataFolder clears out leftover temporaries and tests whether the
 * folder accepts files. Its answer goes into the shared flag g_saving, which Save consults before
 * each write. The flag starts as true, so that check has to come before the first save if an
 * unwritable folder is to be reported rather than cause an exception.
 */
#include "game/core/GMStorage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/resources/DataFolder.h"
#include "engine/resources/JsonText.h"
#include "game/core/PathData.h"

namespace game {

namespace {

std::atomic<bool> g_saving{true};
// Incremented before use, so names start at 1, and 0 is left to the probe file in WhyNotWritable.
std::atomic<unsigned> g_temporaryCounter{0};

std::string PathText(const std::filesystem::path& file) {
  return file.string();
}

// Takes the error number as an argument because errno may be overwritten by calls made between the
// failure and this message.
[[noreturn]] void ThrowWriteError(const std::filesystem::path& file, const char* step, int error) {
  throw std::runtime_error("cannot save " + PathText(file) + ": " + step + " failed: " + std::strerror(error));
}

// "bag.json" -> "bag.json.<pid>-<n>.tmp": unique to this process and this save, in the same folder
// so that the rename stays on one file system.
std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
  std::filesystem::path temporary = file;
  temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(++g_temporaryCounter) + ".tmp";
  return temporary;
}

// The process that wrote a temporary named by TemporaryFor, or nothing for any other name.
std::optional<pid_t> WriterOfTemporary(const std::string& name) {
  constexpr std::string_view kSuffix = ".tmp";
  if (name.size() <= kSuffix.size() || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return std::nullopt;
  const std::string_view stem(name.data(), name.size() - kSuffix.size());
  const size_t dot = stem.rfind('.');
  const size_t dash = stem.rfind('-');
  if (dot == std::string_view::npos || dash == std::string_view::npos || dash < dot) return std::nullopt;
  long pid = 0;
  unsigned counter = 0;
  const char* pidEnd = stem.data() + dash;
  // The number must reach exactly to the dash. An empty or overflowing one leaves pid at 0 and is
  // refused here, which matters because kill treats 0 and negative values as process groups.
  if (std::from_chars(stem.data() + dot + 1, pidEnd, pid).ptr != pidEnd || pid <= 0) return std::nullopt;
  const char* counterEnd = stem.data() + stem.size();
  if (std::from_chars(pidEnd + 1, counterEnd, counter).ptr != counterEnd) return std::nullopt;
  return static_cast<pid_t>(pid);
}

bool ProcessIsRunning(pid_t pid) {
  // Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but
  // belongs to someone else, so it counts as running.
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// A temporary that no running game will rename: one of a process that has ended, or one of the
// fixed "NAME.json.tmp" form that earlier versions of the game wrote.
bool IsStaleTemporary(const std::string& name) {
  // For a name with a process id, that process alone decides. "bag.json.tmp" has no dash, so it
  // falls through to the older form below.
  if (const std::optional<pid_t> writer = WriterOfTemporary(name)) return !ProcessIsRunning(*writer);
  constexpr std::string_view kOldSuffix = ".json.tmp";
  return name.size() > kOldSuffix.size() &&
         name.compare(name.size() - kOldSuffix.size(), kOldSuffix.size(), kOldSuffix) == 0;
}

// Writes the whole text to a new file and flushes it to disk; throws on any failure.
void WriteDurably(const std::filesystem::path& file, std::string_view text) {
  // O_EXCL makes the open fail if the name is already taken, so an existing file is never written
  // into.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) ThrowWriteError(file, "open", errno);
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      // Interrupted by a signal before anything was written, so the same write is tried again.
      if (errno == EINTR) continue;
      // Kept before close, which may set errno itself.
      const int error = errno;
      ::close(fd);
      ThrowWriteError(file, "write", error);
    }
    // A write may take only part of the data: of 100 bytes with 60 written, the next round starts
    // at byte 60 with 40 left.
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // The data must be on disk before Save renames the file; otherwise a power cut could leave the
  // final name pointing at incomplete content.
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

const char* FileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Why no file can be created in the folder, or nothing when one can.
std::optional<std::string> WhyNotWritable(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    return std::filesystem::exists(folder, ec) ? "it is not a folder" : "it does not exist and cannot be created";
  }
  // Actually creates a file, since permission bits alone do not reveal a read-only or full file
  // system. The name follows the temporary pattern, so a probe left by a process that ended is
  // swept up by CheckDataFolder.
  const std::filesystem::path probe = folder / (".write-check." + std::to_string(::getpid()) + "-0.tmp");
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return std::nullopt;
}

}  // namespace

// Returns false only when saving is switched off; a failed write or rename throws. Until the
// rename succeeds the old file is untouched.
bool GMStorage::Save(std::string_view path, std::string_view text) {
  const std::filesystem::path file = PathData::SaveFile(path);
  if (!g_saving) {
    qf::log::Info("未保存：" + PathText(file));
    return false;
  }
  std::error_code ec;
  qf::log::Info(std::filesystem::exists(file, ec) ? "打开" : "创建");

  const std::filesystem::path temporary = TemporaryFor(file);
  try {
    WriteDurably(temporary, text);
  } catch (...) {
    // Uses the error-code form so that a failed removal cannot replace the exception being passed
    // on.
    std::filesystem::remove(temporary, ec);
    throw;
  }
  std::error_code renameError;
  // Replaces the old save in one step, so a reader sees either the old content or the new, never a
  // mixture.
  std::filesystem::rename(temporary, file, renameError);
  if (renameError) {
    std::filesystem::remove(temporary, ec);
    throw std::runtime_error("cannot save " + PathText(file) + ": rename failed: " + renameError.message());
  }
  SyncFolder(file.parent_path());

  qf::log::Info("保存：" + std::string(text));
  qf::log::Info("位置：" + PathText(file));
  return true;
}

GMStorage::SaveFileRead GMStorage::ReadSaveFile(std::string_view path) {
  const std::filesystem::path file = PathData::SaveFile(path);
  SaveFileRead read;
  // Non-blocking, so that a FIFO in the file's place is refused instead of waited on.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    // A file or folder that is not there is an ordinary case, such as a first run, and must not be
    // treated as damage. Any other error, such as a denied permission, counts as unreadable.
    read.outcome =
        error == ENOENT || error == ENOTDIR ? SaveFileRead::Outcome::missing : SaveFileRead::Outcome::unreadable;
    read.text = std::string("cannot be opened: ") + std::strerror(error);
    return read;
  }
  // Set in advance, so each failing check below only has to give its reason; the outcome changes
  // once the whole text has been read.
  read.outcome = SaveFileRead::Outcome::unreadable;
  struct stat info {};
  // Examines the open descriptor rather than the path, so the checks and the reading concern the
  // same file even if the name is changed meanwhile.
  if (::fstat(fd, &info) != 0) {
    read.text = std::string("cannot be examined: ") + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    read.text = std::string("is ") + FileKind(info.st_mode) + ", not a regular file";
  } else if (static_cast<std::uintmax_t>(info.st_size) > kMaxSaveFileBytes) {
    read.text = "is larger than " + std::to_string(kMaxSaveFileBytes >> 20) + " MB";
  } else {
    // Read to the end, but never more than the limit (the file may grow meanwhile).
    std::string text;
    char buffer[65536];
    bool failed = false;
    // A file of exactly the limit goes round once more, reads 0 bytes and is accepted. One that
    // has grown goes past the limit by at most one buffer, ends the loop and is refused below.
    while (text.size() <= kMaxSaveFileBytes) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        read.text = std::string("cannot be read: ") + std::strerror(errno);
        failed = true;
        break;
      }
      if (got == 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
    if (!failed && text.size() > kMaxSaveFileBytes) {
      read.text = "is larger than " + std::to_string(kMaxSaveFileBytes >> 20) + " MB";
    } else if (!failed) {
      read.outcome = SaveFileRead::Outcome::text;
      read.text = std::move(text);
    }
  }
  ::close(fd);
  return read;
}

// Callers get no value for both a missing and an unreadable file; the difference is that the
// unreadable one is first moved aside, with its reason logged.
std::optional<std::string> GMStorage::Load(std::string_view path) {
  SaveFileRead file = ReadSaveFile(path);
  if (file.outcome == SaveFileRead::Outcome::unreadable) SetAsideCorruptSave(path, file.text);
  if (file.outcome != SaveFileRead::Outcome::text) return std::nullopt;
  return std::move(file.text);
}

void GMStorage::DeletFile(std::string_view path) {
  const std::filesystem::path file = PathData::SaveFile(path);
  std::error_code ec;
  // Only a regular file is removed; a folder of that name stays. A missing file or a failed
  // removal passes silently.
  if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
}

bool GMStorage::CheckDataFolder() {
  const std::filesystem::path& folder = qf::DataFolder();
  std::error_code ec;
  int removed = 0;
  if (std::filesystem::is_directory(folder, ec)) {
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      // Kept apart from ec, which the loop condition tests, so trouble with one entry does not end
      // the sweep.
      std::error_code entryError;
      if (!it->is_regular_file(entryError) || !IsStaleTemporary(it->path().filename().string())) continue;
      if (std::filesystem::remove(it->path(), entryError)) ++removed;
    }
  }
  if (removed > 0) qf::log::Info("removed " + std::to_string(removed) + " unfinished save file(s) of earlier runs");

  // Tested after the sweep. On failure the run continues with saving off, and Save then returns
  // false instead of throwing.
  if (const std::optional<std::string> why = WhyNotWritable(folder)) {
    g_saving = false;
    qf::log::Errorf("{}：{}（{}）", kNotSavingMessage, PathText(folder), *why);
    return false;
  }
  g_saving = true;
  return true;
}

bool GMStorage::SavingEnabled() {
  return g_saving;
}

void GMStorage::ResetSaving() {
  g_saving = true;
}

bool GMStorage::IsBlank(std::string_view text) {
  // Empty text also counts as blank, because the search finds nothing in it.
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

nlohmann::json GMStorage::ParseSaveJson(const std::string& text) {
  return qf::ParseJsonText(text);
}

// Finds the first free name: "bag.json.corrupt", then "bag.json.corrupt.1", "bag.json.corrupt.2"
// and so on. symlink_status looks at a link itself, so even a link with no target counts as taken.
std::filesystem::path GMStorage::CorruptSaveName(const std::filesystem::path& file) {
  std::filesystem::path candidate = file;
  candidate += ".corrupt";
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n) {
    candidate = file;
    candidate += ".corrupt." + std::to_string(n);
  }
  return candidate;
}

void GMStorage::SetAsideCorruptSave(std::string_view path, const std::string& reason) {
  const std::filesystem::path file = PathData::SaveFile(path);
  const std::string why = qf::ShortenQuotedTokens(reason);
  // A free name is needed because rename would silently replace a file set aside earlier.
  const std::filesystem::path keptAs = CorruptSaveName(file);
  std::error_code ec;
  std::filesystem::rename(file, keptAs, ec);
  if (ec) {
    qf::log::Error("save file " + PathText(file) + " is unusable (" + why +
                   ") and could not be moved aside: " + ec.message());
    // The empty second argument says that no copy was set aside; the file is still in its old
    // place.
    ReportCorruptSave(file, {});
  } else {
    qf::log::Error("save file " + PathText(file) + " is unusable (" + why + "); kept aside as " + PathText(keptAs));
    ReportCorruptSave(file, keptAs);
  }
}

// Resources have no fallback as saves do: a missing or unfit one ends in an exception.
void GMStorage::ThrowMissingResource(std::string_view resourcePath) {
  throw qf::ResourceError("resource '" + std::string(resourcePath) + "' is missing");
}

void GMStorage::ThrowUnfitResource(std::string_view resourcePath, const std::string& typeName,
                                   const std::string& reason) {
  throw qf::ResourceError("resource '" + std::string(resourcePath) + "' is not a valid " + typeName + ": " + reason);
}

}  // namespace game
