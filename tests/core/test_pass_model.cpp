// The session's pass checked against the same rules written the plain way:
// one block search per key and marker, and the literal replacement chain.
#include <gtest/gtest.h>
#include <random>

#include "core/search.hpp"
#include "core/session.hpp"
#include "tests/support/reference.hpp"
#include "tests/support/test_util.hpp"

using namespace vyx;

namespace {

// The plain counterpart of a session. The captured texts and the values carry over from one pass
// to the next, while the found flags describe the latest pass alone.
struct Model {
    std::string file;
    std::array<std::string, kLineCount> captured;
    std::array<std::string, kSettingCount> values;
    std::array<bool, kSettingCount> found{};
    std::array<std::string, kSettingCount> swatch;
    std::array<bool, kSettingCount> swatchFound{};
    std::string edited;

    void pass(const std::string& bytes) {
        file = documentText(bytes);
        // The edit is made from the values as they stand and from the texts captured by earlier
        // passes; this file's own texts are captured afterwards. Moving the capture loop up would
        // make edits appear one pass too soon.
        const std::array<std::string, kLineCount> filled = reference::fillLines(values);
        // These are views into captured and filled. They are used up by the rewrite before the
        // next loop assigns to captured.
        std::array<std::string_view, kLineCount> c{}, f{};
        for (std::size_t line = 0; line < kLineCount; ++line) {
            c[line] = captured[line];
            f[line] = filled[line];
        }
        edited = reference::rewriteChain(file, c, f);
        for (std::size_t line = 0; line < kLineCount; ++line) {
            for (const std::string_view e :
                 reference::elementTexts(file, kLines[line].captureKey)) {
                // The search starts at 1 to step over the element's own opening bracket. An
                // element with another one inside, such as x="<y", leaves the earlier capture in
                // place; among the others the last one wins.
                if (e.find('<', 1) == std::string_view::npos) {
                    captured[line] = e;
                }
            }
        }
        for (std::size_t s = 0; s < kSettingCount; ++s) {
            // Only the flags are reset, so a setting that has gone from the file keeps its last
            // value and swatch.
            found[s] = swatchFound[s] = false;
            // Values are read from the edited text and not from the file, so a value just written
            // into the document is read back in the same pass.
            for (const std::string_view e :
                 reference::elementTexts(edited, spec(kSettings[s].line).valueKey)) {
                if (auto v = reference::lastAttribute(e, reference::valueMarker(s))) {
                    values[s] = *v;
                    found[s] = true;
                }
                if (kSettings[s].kind == Kind::Colour) {
                    if (auto d = reference::lastAttribute(e, reference::swatchMarker(s))) {
                        swatch[s] = *d;
                        swatchFound[s] = true;
                    }
                }
            }
        }
    }
};

} // namespace

TEST(PassModel, SessionAgreesWithPlainRulesOnRandomFiles) {
    // Whole elements are mixed with fragments, so joined pieces give unclosed tags, stray quotes
    // and half comments as well as valid files.
    const std::string_view pieces[] = {
        "<minimap>",
        "<minimap moveNumbers=\"true\" alpha=\"0.5\"/>",
        "<minimap moveNumbers=\"",
        "<self showVisibilityCircle=\"all\"/>",
        "<selfie a=\"1\"/>",
        "<self ",
        "<friendlyIcon fontSize=\"10\" color=\"0x00ff00\"/>",
        "<enemyIcon color=\"0xff\" ",
        "sameDivisionColor=\"0x1\" ",
        "<deathLog friendlyColor=\"#30ff30\" enemyColor=\"0x1\"/>",
        "<filter showDead=\"false\"/>",
        "<!--fpscrosshair image=\"a\"/-->",
        "<!-- <self showVisibilityCircle=\"none\"/> -->",
        "<!--",
        "-->",
        "<!-->",
        "<fpscrosshair image=\"",
        "<",
        "/>",
        ">",
        "\"",
        "\r\n",
        "\r",
        "\n",
        "\t",
        "x=\"<y\" ",
        "alpha=\"",
        "<arcadecrosshair/>",
    };
    const std::string_view values[] = {"",     "true",           "false", "14",   "0x123456",
                                       "a%1b", "./images/x.png", "<bad",  "a\"b", "all"};
    // The fixed seed makes each run build the same files, so a failure can be repeated.
    std::mt19937 rng(17);
    test::TempDir dir;
    for (int round = 0; round < 400; ++round) {
        // Session and model start afresh together in each round, then live through five passes so
        // that carried-over state is compared too.
        Session session(dir.config());
        Model model;
        std::string bytes;
        for (int pass = 0; pass < 5; ++pass) {
            // The first pass needs a file. Later ones get a new file about one time in three and
            // otherwise meet the same bytes again, with earlier captures in place.
            if (pass == 0 || rng() % 3 == 0) {
                bytes.clear();
                const int n = static_cast<int>(rng() % 16);
                for (int i = 0; i < n; ++i) {
                    bytes += pieces[rng() % std::size(pieces)];
                }
                test::writeBytes(dir.config(), bytes);
            }
            for (int change = static_cast<int>(rng() % 4); change > 0; --change) {
                const std::size_t s = rng() % kSettingCount;
                const std::string_view v = values[rng() % std::size(values)];
                // The model takes a value only when the session accepted it; otherwise a refused
                // value would set the two apart.
                if (session.setValue(s, v)) {
                    model.values[s] = v;
                }
            }
            ASSERT_TRUE(session.pass().ok());
            model.pass(bytes);
            ASSERT_EQ(session.editedDocument().text(), model.edited) << bytes;
            for (std::size_t line = 0; line < kLineCount; ++line) {
                ASSERT_EQ(session.capturedText(static_cast<Line>(line)), model.captured[line])
                    << bytes;
            }
            for (std::size_t s = 0; s < kSettingCount; ++s) {
                ASSERT_EQ(session.found(s), model.found[s]) << kSettings[s].key << "\n" << bytes;
                ASSERT_EQ(session.value(s), model.values[s]) << kSettings[s].key << "\n" << bytes;
                ASSERT_EQ(session.swatchFound(s), model.swatchFound[s]) << kSettings[s].key;
                // Swatch digits are compared only when a swatch was found in this pass.
                if (model.swatchFound[s]) {
                    ASSERT_EQ(session.swatchDigits(s), model.swatch[s]) << kSettings[s].key;
                }
            }
        }
    }
}
