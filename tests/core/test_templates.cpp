#include <gtest/gtest.h>
#include <random>

#include "core/search.hpp"
#include "core/settings.hpp"
#include "core/templates.hpp"
#include "tests/support/reference.hpp"
#include "tests/support/test_util.hpp"

using namespace vyx;

namespace {
// The compiled fill, which must agree with the plain one.
std::string fill(std::string_view t, std::vector<std::string_view> v) {
    const std::string compiled = CompiledTemplate(t).fill(v);
    EXPECT_EQ(compiled, reference::fillTemplate(t, v)) << t;
    return compiled;
}
} // namespace

TEST(Fill, PlaceholderRules) {
    EXPECT_EQ(fill("a=\"%1\" b=\"%2\"", {"x", "y"}), "a=\"x\" b=\"y\"");
    EXPECT_EQ(fill("%% %1%%2 %10 %1", {"v", "w"}), "% v%2 %10 v");
    EXPECT_EQ(fill("%1%", {"v"}), "v%");
    EXPECT_EQ(fill("%3 %2", {"a"}), " "); // a value with no source is empty
    // Values are inserted as they are: no placeholder inside a value is filled
    // and no byte is dropped from it.
    EXPECT_EQ(fill("%1|%2", {"./images/100%2.png", "B"}), "./images/100%2.png|B");
    EXPECT_EQ(fill("%1", {std::string_view("a\x01%%b", 5)}), std::string("a\x01%%b", 5));
}

// Every line filled with the values of the reference file gives back that
// file's own element text, so an unchanged file is rewritten unchanged.
TEST(Fill, ReferenceLinesComeBackExactly) {
    const std::string doc = vyx::test::example();
    for (std::size_t line = 0; line < kLineCount; ++line) {
        const LineSpec& l = kLines[line];
        const auto element = reference::lastBlock(doc, l.captureKey, "/>", true);
        ASSERT_TRUE(element) << l.element;
        std::vector<std::string> owned(9);
        for (std::size_t s = 0; s < kSettingCount; ++s) {
            if (static_cast<std::size_t>(kSettings[s].line) != line) {
                continue;
            }
            const auto v = reference::lastAttribute(*element, reference::valueMarker(s));
            ASSERT_TRUE(v) << kSettings[s].key;
            owned[kSettings[s].placeholder - 1u] = *v;
            if (kSettings[s].placeholder2 != 0) {
                owned[kSettings[s].placeholder2 - 1u] = *v;
            }
        }
        std::vector<std::string_view> values(owned.begin(), owned.begin() + l.values);
        EXPECT_EQ(compiledTemplate(static_cast<Line>(line)).fill(values), *element) << l.element;
    }
}

TEST(Replace, AllOccurrencesLeftToRightWithoutRescanning) {
    EXPECT_EQ(replaceAll("aXbXc", "X", "XX"), "aXXbXXc");
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replaceAll("abc", "", "z"), "abc");
}

// The one-sweep rewrite agrees with the literal chain of replacements,
// including filled lines that hold '<' and captured texts that overlap.
TEST(Rewrite, SweepAgreesWithLiteralChain) {
    std::mt19937 rng(11);
    const std::string_view bits[] = {"<self", " a=\"1\"", "/>",        "<filter", " b",
                                     "<",     "\r\n",     "<deathLog", "x",       "<selfie"};
    auto random = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            s += bits[rng() % std::size(bits)];
        }
        return s;
    };
    for (int round = 0; round < 5000; ++round) {
        const std::string text = random(static_cast<int>(rng() % 25));
        std::array<std::string, kLineCount> capturedOwned, filledOwned;
        std::array<std::string_view, kLineCount> captured{}, filled{};
        for (std::size_t i = 0; i < kLineCount; ++i) {
            // Captured texts come from the text itself, as a pass captures them.
            if (rng() % 2 == 0) {
                if (auto e = reference::lastBlock(text, kLines[i].captureKey, "/>", true)) {
                    if (e->find('<', 1) == std::string_view::npos) {
                        capturedOwned[i] = *e;
                    }
                }
            }
            filledOwned[i] =
                std::string(kLines[i].captureKey) + random(static_cast<int>(rng() % 3)) + "/>";
            captured[i] = capturedOwned[i];
            filled[i] = filledOwned[i];
        }
        std::string swept;
        if (!rewriteChain(text, captured, filled, swept)) {
            swept = text;
        }
        ASSERT_EQ(swept, rewriteChainReference(text, captured, filled)) << text;
    }
}
