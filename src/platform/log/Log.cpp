/*
 * Sends each message two ways: to stderr, filtered by level and folded by RepeatFolder, and to the
 * registered sinks, unfiltered and unfolded. Both ways, and the functions that configure them,
 * share the one LogState that State() returns. LogCapture is a sink tied to an object's lifetime
 * that stores records for later queries.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <utility>

#include "platform/log/RepeatFolder.h"

namespace platform {
namespace {

struct SinkEntry {
  int token;
  Log::Sink sink;
};

void Print(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

struct LogState {
  LogLevel console = LogLevel::Info;
  std::vector<SinkEntry> sinks;
  int nextToken = 1;
  RepeatFolder folder;
  // Prints through the member folder directly, since State() must not be used while its object is
  // being destroyed.
  ~LogState() {
    for (const std::string& line : folder.Flush()) Print(line);
  }
};

// Built on first use, so logging works even from the constructor of another static object,
// whatever the initialization order.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::None:
      return "none";
  }
  return "?";
}

// Matches exactly, including case, against the names LogLevelName gives, so the two stay in step.
// On failure `level` is left as it was.
bool ParseLogLevel(std::string_view text, LogLevel& level) {
  for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::None}) {
    if (text == LogLevelName(l)) {
      level = l;
      return true;
    }
  }
  return false;
}

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  // None is the highest level, so a message written at None would pass the first comparison; the
  // second keeps a console set to None silent.
  if (level >= state.console && state.console != LogLevel::None) {
    std::string line = "[" + std::string(LogLevelName(level)) + "] ";
    line += message;
    // The level tag is part of the line compared, so the same text at info and at warning does not
    // fold together.
    for (const std::string& out : state.folder.Add(line)) Print(out);
  }
  if (state.sinks.empty()) return;
  LogRecord record{level, std::string(message)};
  // A sink may remove itself while being called: walk a copy.
  std::vector<SinkEntry> sinks = state.sinks;
  // Because of the copy, a sink removed by an earlier one during this loop still receives this
  // record, and a sink added meanwhile first gets the next message.
  for (auto& entry : sinks) entry.sink(record);
}

void Log::SetConsoleLevel(LogLevel level) { State().console = level; }

void Log::FlushConsole() {
  for (const std::string& line : State().folder.Flush()) Print(line);
  std::fflush(stderr);
}
LogLevel Log::ConsoleLevel() { return State().console; }

int Log::AddSink(Sink sink) {
  LogState& state = State();
  int token = state.nextToken++;
  state.sinks.push_back({token, std::move(sink)});
  return token;
}

void Log::RemoveSink(int token) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [token](const SinkEntry& e) { return e.token == token; });
}

// The sink captures this, which is why the class cannot be copied. Levels the console hides are
// recorded too.
LogCapture::LogCapture() {
  _token = Log::AddSink([this](const LogRecord& r) { _records.push_back(r); });
}

LogCapture::~LogCapture() { Log::RemoveSink(_token); }

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::vector<std::string> out;
  for (auto& r : _records)
    if (r.level == level) out.push_back(r.message);
  return out;
}

// An empty fragment matches any message, so it asks only whether the level has a record.
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (auto& r : _records)
    if (r.level == level && r.message.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (auto& r : _records)
    if (r.level == level) ++n;
  return n;
}

}  // namespace platform
