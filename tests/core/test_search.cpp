#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "search.hpp"

using namespace vyx;

namespace {
std::vector<std::string> blocks(std::string_view t, std::string_view s, std::string_view e,
                                bool inclusive) {
    std::vector<std::string> out;
    forEachBlock(t, s, e, inclusive, [&](std::string_view b) { out.emplace_back(b); });
    return out;
}
using V = std::vector<std::string>;
} // namespace

TEST(BlockSearch, Rules) {
    // Non-overlapping, left to right; the next start is looked for after the end marker.
    EXPECT_EQ(blocks(R"(<a x="1"/> <a x="2"/>)", "<a", "/>", true),
              (V{R"(<a x="1"/>)", R"(<a x="2"/>)"}));
    // A start inside a running block is not a new block.
    EXPECT_EQ(blocks("<a <a /> z", "<a", "/>", true), (V{"<a <a />"}));
    // The end marker must begin after the whole start marker.
    EXPECT_EQ(blocks("ab\"c\"", "b\"", "\"", false), (V{"c"}));
    // Empty value, and a start marker without an end ends the search.
    EXPECT_EQ(blocks(R"(x="" y="1" x="2)", "x=\"", "\"", false), (V{""}));
    // Case-sensitive, and markers match inside longer names.
    EXPECT_EQ(blocks(R"(sameDivisionColor="1" color="2")", "color=\"", "\"", false), (V{"2"}));
    EXPECT_EQ(blocks(R"(textFontSize="1" fontSize="2")", "fontSize=\"", "\"", false), (V{"2"}));
    EXPECT_EQ(blocks(R"(xcolor="1" color="2")", "color=\"", "\"", false), (V{"1", "2"}));
    EXPECT_EQ(blocks("<!--fpscrosshair a/-->", "<fpscrosshair", "/>", true), V{});
    EXPECT_EQ(blocks(R"(<el a = "1" b='2'/>)", "a=\"", "\"", false), V{});
    EXPECT_EQ(lastAttribute(R"(<e a="1" a="2"/>)", "a=\""), std::optional<std::string_view>("2"));
}

// The one-sweep element search gives each key exactly what its own block
// search gives, on texts dense in keys, markers and near misses.
TEST(ElementSweep, MatchesOneBlockSearchPerKey) {
    const std::vector<std::string_view> keys = {"<minimap", "<self", "<minimap moveNumbers", "<s"};
    const std::string_view pieces[] = {
        "<minimap", " moveNumbers", "<self", "ie", "/>", "/", ">", "<", "x", "\r\n", "<s"};
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int n = static_cast<int>(rng() % 30);
        for (int i = 0; i < n; ++i) {
            text += pieces[rng() % std::size(pieces)];
        }
        std::vector<V> swept(keys.size());
        forEachElement(text, keys,
                       [&](std::size_t k, std::string_view e) { swept[k].emplace_back(e); });
        for (std::size_t k = 0; k < keys.size(); ++k) {
            ASSERT_EQ(swept[k], blocks(text, keys[k], "/>", true)) << text << " key " << keys[k];
        }
    }
}
