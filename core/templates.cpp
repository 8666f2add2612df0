#include "templates.hpp"

#include <cstring>
#include <vector>

namespace vyx {

const std::array<LineSpec, kLineCount> kLines = {{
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

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

std::string fillTemplate(std::string_view t, std::span<const std::string_view> values) {
    std::string out;
    out.reserve(t.size() + 64);
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%' || i + 1 == t.size()) {
            out.push_back(t[i]);
            continue;
        }
        const char next = t[i + 1];
        if (next == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        const bool single = next >= '1' && next <= '9' && (i + 2 == t.size() || !isDigit(t[i + 2]));
        if (!single) {
            out.push_back('%');
            continue;
        }
        const auto k = static_cast<std::size_t>(next - '0');
        if (k <= values.size()) {
            out.append(values[k - 1]);
        }
        ++i;
    }
    return out;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    if (from.empty()) {
        return std::string(text);
    }
    std::size_t pos = 0;
    for (std::size_t hit = text.find(from); hit != std::string_view::npos;
         hit = text.find(from, pos)) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string rewriteChainReference(std::string_view text,
                                  const std::array<std::string_view, kLineCount>& captured,
                                  const std::array<std::string_view, kLineCount>& filled) {
    std::string doc(text);
    for (std::size_t i = 0; i < kLineCount; ++i) {
        doc = replaceAll(doc, captured[i], filled[i]);
    }
    return doc;
}

bool rewriteChain(std::string_view text, const std::array<std::string_view, kLineCount>& captured,
                  const std::array<std::string_view, kLineCount>& filled, std::string& out) {
    // Each captured text starts with '<' and holds no other '<'; each filled
    // line starts with '<' + its own element name. While no filled line holds a
    // further '<', no replacement can create or cut an occurrence of a later
    // line's captured text, so one sweep over the original text finds every
    // occurrence the chain would replace. Otherwise the chain runs literally.
    bool anyChange = false;
    for (std::size_t i = 0; i < kLineCount; ++i) {
        if (captured[i].empty()) {
            continue;
        }
        if (filled[i].find('<', 1) != std::string_view::npos ||
            captured[i].find('<', 1) != std::string_view::npos || captured[i][0] != '<') {
            std::string chained = rewriteChainReference(text, captured, filled);
            if (chained == text) {
                return false;
            }
            out = std::move(chained);
            return true;
        }
        anyChange = anyChange || captured[i] != filled[i];
    }
    if (!anyChange) {
        return false;
    }

    // Only lines whose text changes need finding; each is told apart by the
    // byte after its '<' before its whole captured text is compared.
    std::size_t active[kLineCount];
    std::size_t activeCount = 0;
    for (std::size_t i = 0; i < kLineCount; ++i) {
        if (!captured[i].empty() && captured[i] != filled[i]) {
            active[activeCount++] = i;
        }
    }
    struct Hit {
        std::size_t at;
        std::size_t line;
    };
    std::vector<Hit> hits;
    const char* const base = text.data();
    const std::size_t size = text.size();
    std::size_t p = 0;
    while (p + 1 < size) {
        const void* lt = std::memchr(base + p, '<', size - p - 1);
        if (lt == nullptr) {
            break;
        }
        p = static_cast<std::size_t>(static_cast<const char*>(lt) - base);
        std::size_t advance = 1;
        for (std::size_t a = 0; a < activeCount; ++a) {
            const std::string_view c = captured[active[a]];
            if (c.size() > 1 && base[p + 1] == c[1] && size - p >= c.size() &&
                std::memcmp(base + p, c.data(), c.size()) == 0) {
                hits.push_back({p, active[a]});
                advance = c.size();
                break; // occurrences of different captured texts never overlap
            }
        }
        p += advance;
    }
    if (hits.empty()) {
        return false;
    }
    std::size_t newSize = size;
    for (const Hit& h : hits) {
        newSize += filled[h.line].size();
        newSize -= captured[h.line].size();
    }
    std::string result;
    result.reserve(newSize);
    std::size_t from = 0;
    for (const Hit& h : hits) {
        result.append(text.substr(from, h.at - from));
        result.append(filled[h.line]);
        from = h.at + captured[h.line].size();
    }
    result.append(text.substr(from));
    out = std::move(result);
    return true;
}

} // namespace vyx
