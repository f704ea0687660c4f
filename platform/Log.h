#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// Where log lines go. The default sink writes "<LEVEL> <text>" to stderr.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The platform log. Callers add their own prefixes ("[Kelvane] " and so on).
class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Outside text (a server's reply, a name from a file) as it goes into a log line: whole
    // up to ExcerptLength bytes, else cut there (on a UTF-8 boundary) with a note of its size;
    // control bytes are shown as \xNN. Text of our own that is meant to span lines (a
    // metrics body) keeps its line breaks.
    static constexpr std::size_t ExcerptLength = 1000;
    static std::string Excerpt(std::string_view text, bool keepLineBreaks = false);

    // Replaces the sink; null restores the stderr sink. Returns the previous one.
    static std::shared_ptr<ILogSink> SetSink(std::shared_ptr<ILogSink> sink);
};

struct LogLine {
    LogLevel Level;
    std::string Text;
};

// Collects log lines while alive (tests); restores the previous sink when destroyed.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
    std::shared_ptr<ILogSink> _previous;
};

}  // namespace Platform
