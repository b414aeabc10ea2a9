/*
 * Sends each line first to the attached captures and then to a logger on standard error. The level
 * functions all end in Write, which works on one shared LogState. A LogCapture enters its own
 * address there when constructed and takes it out when destroyed, which is why it cannot be
 * copied.
 */
#include "engine/core/Log.h"

#include <algorithm>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace qf {

namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> printer;
  std::vector<LogCapture*> captures;
  bool printing = true;

  LogState() {
    // Built directly and not registered with spdlog, so the library's default logger and its
    // settings stay separate. The pattern prints just the level and the text.
    printer = std::make_shared<spdlog::logger>("qingfeng", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    printer->set_pattern("[%l] %v");
    printer->set_level(spdlog::level::info);
  }
};

// Created on first use, so logging works during static initialisation too. Since a capture's
// constructor calls this, the state also outlives captures that are themselves static.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

namespace log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Each capture gets its own copy of the text, as the view may not outlast the call. This happens
  // ahead of the printing switch and the level filter, so neither affects captures.
  for (LogCapture* c : s.captures) c->lines_.push_back(LogLine{level, std::string(text)});
  // The text is passed as an argument, not as the format, so braces in it are printed as they are.
  if (s.printing) s.printer->log(ToSpd(level), "{}", text);
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void SetPrintLevel(LogLevel level) { State().printer->set_level(ToSpd(level)); }
void SetPrinting(bool on) { State().printing = on; }

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

// Case matters, and out is left untouched when the name is unknown. Every result of LevelName is
// accepted here; "warn" is an extra short form.
bool ParseLevel(std::string_view name, LogLevel& out) {
  if (name == "info") {
    out = LogLevel::Info;
  } else if (name == "warning" || name == "warn") {
    out = LogLevel::Warning;
  } else if (name == "error") {
    out = LogLevel::Error;
  } else {
    return false;
  }
  return true;
}

}  // namespace log

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& v = State().captures;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<LogLine> LogCapture::Take() {
  std::vector<LogLine> out;
  // The swap hands over the lines without copying them and leaves the capture empty.
  out.swap(lines_);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}

// Counts lines, not occurrences: a line that contains the text twice adds 1. An empty text matches
// every line.
size_t LogCapture::Count(std::string_view text) const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                           [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace qf
