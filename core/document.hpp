// The configuration document.
//
// A document is an ordered list of byte lines; its text is every line followed
// by CR LF. Splitting a text into lines: every CR ends a line (an LF right
// after it belongs to the same break), a bare LF stays inside its line, and a
// break at the very end does not start another line. The engine keeps only
// the document text, which is this split joined again.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vyx {

// Turns any bytes into document text, in place: a CR without an LF after it
// gains one, and a non-empty text that does not end in CR LF gets it appended.
void toDocumentText(std::string& bytes);
std::string documentText(std::string_view bytes);

// A document held by the session; copies share the text.
class Document {
public:
    Document() : m_text(std::make_shared<const std::string>()) {}
    explicit Document(std::string documentText)
        : m_text(std::make_shared<const std::string>(std::move(documentText))) {}

    const std::string& text() const { return *m_text; }
    bool empty() const { return m_text->empty(); }
    bool sharesTextWith(const Document& other) const { return m_text == other.m_text; }

private:
    std::shared_ptr<const std::string> m_text;
};

} // namespace vyx
