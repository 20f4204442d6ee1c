#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Debug is for developers (what the game is doing); Info and above are for the player.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

std::string_view LogLevelName(LogLevel level);
// Parses "debug", "info", "warning", "error" or "none"; returns false on anything else.
bool ParseLogLevel(std::string_view text, LogLevel& level);

struct LogRecord {
  LogLevel level;
  std::string message;
};

// The one place errors go. Lines go to stderr (at or above the console level, Info by default),
// repeated lines folded (RepeatFolder), and every record, whatever its level, to every sink.
class Log {
 public:
  using Sink = std::function<void(const LogRecord&)>;

  static void Debug(std::string_view message);
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  static void SetConsoleLevel(LogLevel level);
  static LogLevel ConsoleLevel();
  // Prints the count of a line still held back as a repeat (the log does so at exit too).
  static void FlushConsole();

  // Returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
};

// Collects every record written while it lives; tests read it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const { return _records; }
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { _records.clear(); }

 private:
  std::vector<LogRecord> _records;
  int _token;
};

}  // namespace platform
