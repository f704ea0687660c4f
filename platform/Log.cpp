/*
 * Passes log lines to one replaceable sink shared by the whole process, standard error by default.
 * Log::Write copies the sink pointer under a lock and calls the sink after releasing it;
 * Log::SetSink swaps the pointer and returns the old one. LogCapture builds on that swap: it
 * installs a sink that stores lines in memory and puts the previous one back when destroyed.
 * Log::Excerpt makes outside text fit for a log line by shortening it and escaping control bytes.
 */
#include "Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Platform {

namespace {

class StderrSink final : public ILogSink {
public:
    // The length is passed explicitly because a string_view need not end in a null.
    void Write(LogLevel level, std::string_view text) override {
        // One fprintf per line keeps lines from several threads whole.
        std::fprintf(stderr, "%s %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
};

struct SinkSlot {
    std::mutex Mutex;
    // Never null: it starts with a sink, and SetSink replaces null with a new StderrSink, so Write
    // can call it unchecked.
    std::shared_ptr<ILogSink> Sink = std::make_shared<StderrSink>();
};

SinkSlot& Slot() {
    // Built on first use, so logging also works from the static initialisers of other files.
    static SinkSlot slot;
    return slot;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "DEBUG";
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "INFO";
}

std::string Log::Excerpt(std::string_view text, bool keepLineBreaks) {
    std::size_t cut = std::min(text.size(), ExcerptLength);
    // A byte of the form 10xxxxxx continues a character, so the cut steps back to that character's
    // first byte. Text that fits has cut equal to its size and skips the loop, which also avoids
    // reading past the end.
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a multi-byte character
    std::string result;
    result.reserve(cut);
    for (const char c : text.substr(0, cut)) {
        const auto byte = static_cast<unsigned char>(c);
        // An escape byte, 0x1B, comes out as \x1b: the high half picks '1' and the low half 'b'.
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 readable.
        if ((byte < 0x20 || byte == 0x7F) && !(keepLineBreaks && c == '\n')) {
            // A control byte (a terminal escape, a line break) would act on the reader's
            // terminal or forge a log line; it is shown as \xNN instead.
            constexpr char digits[] = "0123456789abcdef";
            result += "\\x";
            result += digits[byte >> 4];
            result += digits[byte & 0xF];
        } else {
            result += c;
        }
    }
    if (cut < text.size())
        result += "... (" + std::to_string(text.size()) + " bytes in all)";
    return result;
}

void Log::Write(LogLevel level, std::string_view text) {
    // This copy keeps the sink alive through the call even if SetSink drops it meanwhile.
    std::shared_ptr<ILogSink> sink;
    {
        std::lock_guard lock(Slot().Mutex);
        sink = Slot().Sink;
    }
    // Outside the lock: a sink may itself log or be replaced meanwhile.
    sink->Write(level, text);
}

std::shared_ptr<ILogSink> Log::SetSink(std::shared_ptr<ILogSink> sink) {
    if (!sink)
        sink = std::make_shared<StderrSink>();
    std::lock_guard lock(Slot().Mutex);
    return std::exchange(Slot().Sink, std::move(sink));
}

class LogCapture::Sink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view text) override {
        // Lines may arrive from several threads while a test of the contents reads them; the text
        // is copied because the view may not outlive the call.
        std::lock_guard lock(Mutex);
        Lines.push_back({level, std::string(text)});
    }
    mutable std::mutex Mutex;
    std::vector<LogLine> Lines;
};

// _sink must be initialised before _previous, whose initialiser installs it.
LogCapture::LogCapture() : _sink(std::make_shared<Sink>()), _previous(Log::SetSink(_sink)) {}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order; otherwise the outer one's restore is undone when
    // the inner one puts the outer sink back.
    Log::SetSink(_previous);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_sink->Mutex);
    return _sink->Lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    std::lock_guard lock(_sink->Mutex);
    for (const auto& line : _sink->Lines) {
        if (line.Level == level)
            texts.push_back(line.Text);
    }
    return texts;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(_sink->Mutex);
    for (const auto& line : _sink->Lines) {
        // An empty fragment matches any line, so the result is then false only when nothing was
        // captured.
        if (line.Text.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(_sink->Mutex);
    _sink->Lines.clear();
}

}  // namespace Platform
