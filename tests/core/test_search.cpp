#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "bench/pathological_config.hpp"
#include "core/scan.hpp"
#include "core/search.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"
#include "tests/support/files.hpp"
#include "tests/support/reference.hpp"
#include "tests/support/test_util.hpp"

using namespace vyx;

namespace {
std::vector<std::string> blocks(std::string_view t, std::string_view s, std::string_view e,
                                bool inclusive) {
    std::vector<std::string> out;
    reference::forEachBlock(t, s, e, inclusive, [&](std::string_view b) { out.emplace_back(b); });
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
    EXPECT_EQ(reference::lastAttribute(R"(<e a="1" a="2"/>)", "a=\""),
              std::optional<std::string_view>("2"));
}

// The one-sweep element search gives each key exactly what its own block
// search gives, on texts dense in keys, markers and near misses.
TEST(ElementSweep, MatchesOneBlockSearchPerKey) {
    const std::vector<std::string_view> keys = {"<minimap", "<self", "<minimap moveNumbers", "<s"};
    const std::string_view pieces[] = {
        "<minimap", " moveNumbers", "<self", "ie",   "/>", "/", ">", "<",
        "x",        "\r\n",         "<s",    "<!--", "-->"};
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int n = static_cast<int>(rng() % 30);
        for (int i = 0; i < n; ++i) {
            text += pieces[rng() % std::size(pieces)];
        }
        std::vector<V> swept(keys.size());
        reference::forEachElement(
            text, keys, [&](std::size_t k, std::string_view e) { swept[k].emplace_back(e); });
        // The same sweep going on where the search says it may: past the key
        // occurrences whose element texts reach into the same comment.
        std::vector<V> skipping(keys.size());
        const KeySet set(keys);
        ElementSearch search(text, set);
        forEachByte(text, '<', [&](std::size_t p) {
            if (const std::size_t past = pastComment(text, p); past != p) {
                return past;
            }
            const KeySet::Mask here = set.at(text, p, set.all());
            if (here == 0) {
                return p + 1;
            }
            search.at(p, here,
                      [&](std::size_t k, std::string_view e) { skipping[k].emplace_back(e); });
            return search.next(p);
        });
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::vector<std::string_view> plain = reference::elementTexts(text, keys[k]);
            ASSERT_EQ(swept[k], V(plain.begin(), plain.end())) << text << " key " << keys[k];
            ASSERT_EQ(skipping[k], swept[k]) << text << " key " << keys[k];
        }
    }
}

// One sweep over the `="` of an element gives every marker what its own
// block search gives, also where markers end inside longer names, share a
// name with another prefix, or run out of closing quotes.
TEST(AttributeSweep, MatchesOneBlockSearchPerMarker) {
    const std::vector<AttributeMarker> markers = {{"color", ""}, {"color", "0x"},
                                                  {"Color", ""}, {"sameDivisionColor", "0x"},
                                                  {"a", "#"},    {"a", ""}};
    const std::string_view pieces[] = {"color",    "=\"",   "\"", "0x", "#", "a", "same",
                                       "Division", "Color", " ",  "1",  "=", "x"};
    std::mt19937 rng(3);
    for (int round = 0; round < 20000; ++round) {
        std::string element;
        const int n = static_cast<int>(rng() % 24);
        for (int i = 0; i < n; ++i) {
            element += pieces[rng() % std::size(pieces)];
        }
        std::vector<std::optional<std::string_view>> swept(markers.size());
        lastAttributes(element, markers, swept);
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const std::string marker = reference::markerText(markers[i]);
            ASSERT_EQ(swept[i], reference::lastAttribute(element, marker))
                << element << " / " << marker;
        }
    }
}

// The block-at-a-time byte search visits exactly the positions a plain
// left-to-right search does, also when the caller skips ahead across blocks.
TEST(ByteScan, VisitsWhatAPlainSearchVisits) {
    std::mt19937 rng(5);
    for (int round = 0; round < 20000; ++round) {
        std::string text(rng() % 300, 'x');
        for (char& ch : text) {
            ch = rng() % 4 == 0 ? '<' : 'x';
        }
        std::vector<std::size_t> skips(text.size() + 1);
        for (auto& s : skips) {
            s = 1 + rng() % 20;
        }
        const std::size_t stopAfter = rng() % 10;
        std::vector<std::size_t> expected, seen;
        for (std::size_t p = text.find('<'); p != std::string::npos && expected.size() <= stopAfter;
             p = text.find('<', p + skips[p])) {
            expected.push_back(p);
        }
        forEachByte(text, '<', [&](std::size_t p) {
            seen.push_back(p);
            return seen.size() > stopAfter ? std::string_view::npos : p + skips[p];
        });
        ASSERT_EQ(seen, expected) << text;
    }
}

// Asked about some of the '<' of a text in order, with every comment start
// before them reported, the lazily kept comment state answers what a sweep
// that skips each comment with pastComment sees: comments across other
// comment starts, "<!-->" and "<!--->" (not closed by their own dashes),
// unclosed comments, and '<' asked about rarely or often.
TEST(CommentState, AnswersWhatASkippingSweepSees) {
    std::mt19937 rng(7);
    constexpr std::string_view kBytes = "<<!-->xxxx";
    for (int round = 0; round < 20000; ++round) {
        std::string text(rng() % 400, 'x');
        for (char& ch : text) {
            ch = kBytes[rng() % kBytes.size()];
        }
        std::vector<bool> outside(text.size());
        std::vector<std::size_t> endOfComment(text.size()); // of the comment holding a position
        for (std::size_t p = text.find('<'); p != std::string::npos;) {
            const std::size_t past = pastComment(text, p);
            outside[p] = past == p;
            for (std::size_t q = p; q < past; ++q) {
                endOfComment[q] = past;
            }
            p = text.find('<', past == p ? p + 1 : past);
        }
        const unsigned askOneIn = 1 + rng() % 8;
        CommentState comments(text);
        for (std::size_t p = text.find('<'); p != std::string::npos; p = text.find('<', p + 1)) {
            if (startsComment(text, p)) {
                comments.started(p);
            } else if (rng() % askOneIn == 0) {
                ASSERT_EQ(comments.inside(p), !outside[p])
                    << "at " << p << " of " << testing::PrintToString(text);
                // Sometimes the sweep goes on after the comment that holds p.
                if (!outside[p] && rng() % 2 == 0) {
                    ASSERT_EQ(comments.endOf(p), endOfComment[p])
                        << "at " << p << " of " << testing::PrintToString(text);
                    p = endOfComment[p] - 1;
                }
            }
        }
    }
}

TEST(ByteScan, FirstUnpaired) {
    std::mt19937 rng(9);
    for (int round = 0; round < 20000; ++round) {
        std::string text(rng() % 200, 'x');
        for (char& ch : text) {
            const auto r = rng() % 8;
            ch = r == 0 ? '\r' : r < 3 ? '\n' : 'x';
        }
        const std::size_t from = text.empty() ? 0 : rng() % (text.size() + 1);
        std::size_t expected = std::string::npos;
        for (std::size_t i = from; i < text.size(); ++i) {
            if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
                expected = i;
                break;
            }
        }
        ASSERT_EQ(firstUnpaired(text, '\r', '\n', from), expected) << testing::PrintToString(text);
    }
}

// The counted search finds what the library's search finds, near the start
// and far from it, across the 64-byte blocks and at the end of the text.
TEST(ByteScan, FindFromFindsWhatTheLibraryFinds) {
    const std::string_view markers[] = {"/>", "<!--", "-->", "=\"", "\"", "<", "<<!"};
    constexpr std::string_view kBytes = "<!->/=\"-x";
    std::mt19937 rng(11);
    for (int round = 0; round < 20000; ++round) {
        std::string text(rng() % 300, 'x');
        for (char& ch : text) {
            ch = rng() % 3 == 0 ? kBytes[rng() % kBytes.size()] : 'x';
        }
        const std::string_view marker = markers[rng() % std::size(markers)];
        const std::size_t from = rng() % (text.size() + 2);
        ASSERT_EQ(findFrom(text, marker, from), std::string_view(text).find(marker, from))
            << marker << " from " << from << " in " << testing::PrintToString(text);
    }
}

// However a file repeats its text, the searches of a pass look at each of its
// bytes a bounded number of times: in the first pass (`show`), in a pass with
// a change (the editor) and in the check of a save (`set`). Search keys whose
// element text reaches into a comment are the shape that once made every key
// occurrence search on to the same far "/>".
TEST(SearchCost, BoundedBytesPerFileByteOnRepetitiveFiles) {
    constexpr std::size_t kSize = 64u << 10;
    constexpr std::size_t kMaxPerByte = 24;
    constexpr std::size_t fontSize = settingIndex("friendlyIcon.fontSize");
    const std::string reference = test::readBytes(VYX_EXAMPLE);
    test::TempDir dir;
    for (const bench::Shape& shape : bench::pathologicalShapes()) {
        const std::string text = bench::pathologicalConfig(reference, shape, kSize);
        test::writeBytes(dir.config(), text);
        Session session(dir.config());
        auto expectLinear = [&](const char* step, auto&& run) {
            const SearchMeter meter;
            run();
            EXPECT_LE(meter.bytes(), kMaxPerByte * text.size())
                << shape.name << ", " << step << ": " << meter.bytes() / text.size()
                << " bytes looked at per byte";
        };
        expectLinear("first pass", [&] { ASSERT_TRUE(session.pass().ok()); });
        expectLinear("pass with a change", [&] {
            session.setValue(fontSize, "14");
            ASSERT_TRUE(session.pass().ok());
        });
        expectLinear("check of a save", [&] {
            const Session::Change change[] = {{fontSize, "16"}};
            std::vector<Session::ReadBack> notApplied;
            std::string preview;
            Session(dir.config()).saveChanges(change, notApplied, &preview);
            EXPECT_NE(preview.find("fontSize=\"16\""), std::string::npos) << shape.name;
        });
    }
}
