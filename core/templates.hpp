// The ten setting lines: their search keys, their line templates, the fill
// and the replacement chain that builds the edited document.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

// In the order of the rewriting chain, which is also the order of `show`.
enum class Line : std::uint8_t {
    minimap,
    friendlyIcon,
    enemyIcon,
    colorBlind,
    self,
    filter,
    deathLog,
    vectorcrosshair,
    fpscrosshair,
    arcadecrosshair,
};
inline constexpr std::size_t kLineCount = 10;

struct LineSpec {
    std::string_view element;    // element name, as in the file
    std::string_view captureKey; // finds the element text that is replaced (file document)
    std::string_view valueKey;   // finds the element text values are read from (edited document)
    int values;                  // placeholder values the fill takes
    std::string_view lineTemplate;
};

inline constexpr std::array<LineSpec, kLineCount> kLines = {{
    {"minimap", "<minimap moveNumbers", "<minimap", 8,
     R"(<minimap moveNumbers="%1" moveLetters="%2" alpha="%3" showViewDirection="%4" viewDirectionColor="%5" showDead="%6" showTarget="%7" targetColor="%8"/>)"},
    {"friendlyIcon", "<friendlyIcon", "<friendlyIcon", 7,
     R"(<friendlyIcon showName="%1" fontSize="%2" nameLen1="%3" nameLen2="%4" color="%5" font="_sans" sameDivisionColor="%7" nameDivider="."/>)"},
    {"enemyIcon", "<enemyIcon", "<enemyIcon", 9,
     R"(<enemyIcon showName="%1" showInvisible="%2" fontSize="%3" nameLen1="%4" nameLen2="%5" color="%6" font="_sans" nameDivider="." invisibleColor="%7" showTargetDirection="%8" targetDirectionColor="%9" />)"},
    {"colorBlind", "<colorBlind", "<colorBlind", 5,
     R"(<colorBlind enable="%1" enemyColor="%2" friendlyColor="%3" sameDivisionColor="%4" teamKillerColor="%5"/>)"},
    {"self", "<self", "<self", 3,
     R"(<self shipVisCircleColor="%1" airVisCircleColor="%2" showVisibilityCircle="%3"/>)"},
    {"filter", "<filter", "<filter", 5,
     R"(<filter showEnemy="%1" showFriendly="%2" showDivision="%3" showDead="%4" showTk="%5"/>)"},
    {"deathLog", "<deathLog", "<deathLog", 2, R"(<deathLog friendlyColor="%1" enemyColor="%2"/>)"},
    {"vectorcrosshair", "<vectorcrosshair", "<vectorcrosshair", 9,
     R"(<vectorcrosshair horLineColor="%1" vertLineColor="%2" textColor="%3" textFontSize="%4" lineThickness="%5" tickHeight="%6" centralAreaSpace="%7" tickSize="%8" middleTicksCount="%9" />)"},
    {"fpscrosshair", "<fpscrosshair", "<fpscrosshair", 2,
     R"(<fpscrosshair image="%1" removeVertical="%2"/>)"},
    {"arcadecrosshair", "<arcadecrosshair", "<arcadecrosshair", 2,
     R"(<arcadecrosshair image="%1"/>)"},
}};

constexpr const LineSpec& spec(Line line) {
    return kLines[static_cast<std::size_t>(line)];
}

// A line template cut into literal pieces and placeholders, so that filling
// it is a few appends. Literal pieces point into the template text.
class CompiledTemplate {
public:
    explicit CompiledTemplate(std::string_view lineTemplate);

    // %1..%N filled with values[0..N-1]; "%%" gives "%", a placeholder
    // followed by another digit is left as it is, and a missing value is the
    // empty text. Values are inserted verbatim: a "%2" inside a value stays.
    std::string fill(std::span<const std::string_view> values) const;

private:
    struct Piece {
        std::string_view literal; // used when slot == 0
        std::uint8_t slot;        // placeholder number 1..9, or 0
    };
    std::vector<Piece> m_pieces;
};

// The compiled template of a line.
const CompiledTemplate& compiledTemplate(Line line);

// Every occurrence of `from` in `text`, left to right, replaced by `to`; the
// scan resumes after the inserted text. An empty `from` changes nothing.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// replaceAll for occurrences outside comments (see search.hpp); `from`
// holds no comment start.
std::string replaceOutsideComments(std::string_view text, std::string_view from,
                                   std::string_view to);

// The rewriting chain done literally: one replacement of every occurrence
// outside comments per line, in line order, each on the result of the
// previous one. A replacement never starts or ends a comment (neither a
// captured text nor a filled line holds "<!--", and both start with '<' and
// end with "/>"), so every step sees the comments of the original text.
std::string rewriteChainReference(std::string_view text,
                                  const std::array<std::string_view, kLineCount>& captured,
                                  const std::array<std::string_view, kLineCount>& filled);

// The rewriting chain, taken apart so that a sweep over the '<' of the text
// can find the replacements while it does other work.
//
// Each captured text starts with '<' and holds no other '<'; each filled line
// starts with '<' and its own element name. While no filled line holds a
// further '<', no replacement can create or cut an occurrence of another
// line's captured text, and occurrences never overlap: one sweep over the
// original text finds every occurrence the chain would replace. Otherwise the
// chain has to run literally.
class Rewriter {
public:
    enum class Mode { Unchanged, Sweep, Literal };
    struct Replacement {
        std::size_t at; // position of the captured text in the original
        std::size_t line;
    };
    static constexpr std::size_t kNone = kLineCount;

    Rewriter(const std::array<std::string_view, kLineCount>& captured,
             const std::array<std::string_view, kLineCount>& filled);

    Mode mode() const { return m_mode; }
    // Sweep mode: the line replaced at `p` (a '<' of `text`), or kNone.
    std::size_t replacedAt(std::string_view text, std::size_t p) const;
    // Sweep mode: the text with these replacements, in text order.
    std::string apply(std::string_view text, std::span<const Replacement> replacements) const;
    // The same from the lengths of the captured texts and the filled lines.
    static std::string apply(std::string_view text, std::span<const Replacement> replacements,
                             const std::array<std::size_t, kLineCount>& capturedLength,
                             const std::array<std::string_view, kLineCount>& filled);
    // Literal mode: the chain run replacement by replacement.
    std::string literal(std::string_view text) const;

    std::string_view captured(std::size_t line) const { return m_captured[line]; }
    std::string_view filled(std::size_t line) const { return m_filled[line]; }

private:
    const std::array<std::string_view, kLineCount>& m_captured;
    const std::array<std::string_view, kLineCount>& m_filled;
    Mode m_mode = Mode::Unchanged;
    std::size_t m_active[kLineCount] = {}; // lines whose text changes
    std::size_t m_activeCount = 0;
};

// The same result as rewriteChainReference, in one sweep when that is exact.
// Returns false (and leaves `out` alone) when nothing would change.
bool rewriteChain(std::string_view text, const std::array<std::string_view, kLineCount>& captured,
                  const std::array<std::string_view, kLineCount>& filled, std::string& out);

} // namespace vyx
