// The one writer of the program's text files.
//
// A record is built item by item, as the files show them: a number item is
// Str(x) and one blank, a text item is the text as it stands, an Empty value
// prints nothing, items joined directly follow each other, a zone step moves
// to the next 14-column print zone, and every line ends with CR LF.  Close()
// appends the record to the file or replaces the file; a file that cannot be
// created or written ends the program there with "ERROR - Cannot write file
// <path>." (FailWrite).  Every writer is closed explicitly.  The destructor
// of a writer still open never throws: when the program's own end unwinds
// through it (which never stops inside a record), or when it was left
// unclosed, it keeps what it holds, and a file that cannot be written leaves
// its error box to the program's end, which shows it and fails, also after
// the launch finished: a record lost is never passed over in silence.  When
// any other failure unwinds it (out of memory, an internal error) the record
// may be cut short, and it is left out whole.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"  // FailWrite, for the writers' callers
#include "shared/value.h"

class TextOut {
public:
    enum class Mode { Append, Output, Replace };

    // Opens a file for append (records accumulate), output (rewritten whole)
    // or replacement (written beside it and renamed over it, never seen cut
    // short).
    static TextOut Append(std::string path) { return TextOut(std::move(path), Mode::Append); }
    static TextOut Output(std::string path) { return TextOut(std::move(path), Mode::Output); }
    static TextOut Replace(std::string path) { return TextOut(std::move(path), Mode::Replace); }

    TextOut(std::string path, Mode mode);
    TextOut(TextOut&& other) noexcept;
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;
    TextOut& operator=(TextOut&&) = delete;
    ~TextOut();

    // Items joined directly on the current line.
    TextOut& Num(double x);          // Str(x) and a blank
    TextOut& Num(const Value& v);    // nothing when Empty
    TextOut& Text(std::string_view s);
    // Moves to the start of the next print zone (columns 1, 15, 29, ...): from
    // column c the next item starts at 14 * (floor((c - 1) / 14) + 1) + 1.
    TextOut& Zone();
    TextOut& EndLine();

    // Whole lines: the item, then CR LF.
    TextOut& NumLine(double x) { return Num(x).EndLine(); }
    TextOut& NumLine(const Value& v) { return Num(v).EndLine(); }
    TextOut& TextLine(std::string_view s) { return Text(s).EndLine(); }

    // Commits the record; later calls do nothing.
    void Close();
    const std::string& Buffer() const { return buf_; }
    const std::string& Path() const { return path_; }

private:
    bool Commit();
    void BeforeItem() const;

    std::string path_;
    Mode mode_;
    std::string buf_;
    size_t column_ = 1;  // 1-based column the next character takes
    bool closed_ = false;
};
