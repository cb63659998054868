#include "shared/textout.h"

#include <exception>

#include "platform/files.h"
#include "platform/window.h"
#include "platform/test_hooks.h"
#include "shared/numtext.h"

TextOut::TextOut(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {}

TextOut::TextOut(TextOut&& o) noexcept
    : path_(std::move(o.path_)), mode_(o.mode_), buf_(std::move(o.buf_)), column_(o.column_), closed_(o.closed_) {
    o.closed_ = true;
}

TextOut::~TextOut() {
    if (closed_) return;
    const bool unwinding = std::uncaught_exceptions() > 0;
    if (!unwinding && Hooks.unclosedWriter) Hooks.unclosedWriter(path_);
    if (unwinding && !ProgramEnding()) return;
    // Keep the record, as Close would.  A file that cannot be written is
    // told as any other: its box waits for the program's end, which shows it
    // after the box the launch ended at and fails.  The end that Close would
    // start stops here, and one already under way goes on.
    try {
        CatchProgramEnd([this] { Close(); });
    } catch (...) {
    }
}

void TextOut::BeforeItem() const {
    if (Hooks.writerItem) Hooks.writerItem(*this);
}

TextOut& TextOut::Num(double x) {
    BeforeItem();
    const size_t before = buf_.size();
    AppendStr(buf_, x);
    buf_ += ' ';
    column_ += buf_.size() - before;
    return *this;
}

TextOut& TextOut::Num(const Value& v) {
    if (v.empty()) return *this;
    return Num(v.v);
}

TextOut& TextOut::Text(std::string_view s) {
    BeforeItem();
    buf_.append(s);
    column_ += s.size();
    return *this;
}

TextOut& TextOut::Zone() {
    BeforeItem();
    const size_t next = 14 * ((column_ - 1) / 14 + 1) + 1;
    buf_.append(next - column_, ' ');
    column_ = next;
    return *this;
}

TextOut& TextOut::EndLine() {
    BeforeItem();
    buf_.append("\r\n");
    column_ = 1;
    return *this;
}

bool TextOut::Commit() {
    closed_ = true;
    switch (mode_) {
        case Mode::Append:
            return AppendToFile(path_, buf_);
        case Mode::Output:
            return WriteWholeFile(path_, buf_);
        case Mode::Replace:
            return ReplaceWholeFile(path_, buf_);
    }
    return false;
}

void TextOut::Close() {
    if (closed_) return;
    if (!Commit()) FailWrite(path_);
}
