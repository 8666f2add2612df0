// The colour settings on a window: the instance table against the engine's
// settings, swatches after a pass, and the whole road of a picked colour
// from its button to the saved file.
#include "bindings/colour_binding.hpp"
#include "colour/colour_dialog.hpp"
#include "colour/colour_instances.hpp"
#include "colour/swatch.hpp"
#include "core/document.hpp"
#include "core/session.hpp"
#include "core/settings.hpp"
#include "tests/colour/dialog_controls.hpp"
#include "tests/support/modal.hpp"
#include "tests/support/prompts.hpp"
#include "tests/support/test_util.hpp"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

using namespace vyx::ui;
using vyx::test::DialogControls;
using vyx::test::example;
using vyx::test::readBytes;
using vyx::test::replaced;
using vyx::test::writeBytes;

namespace {

// A window with the eighteen colour buttons and swatches, one binding each,
// over a session on a copy of `config`.
class ColourWindow : public ::testing::Test {
protected:
    void load(const std::string& config) {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("vyxConfig.xml"));
        writeBytes(path.toStdString(), config);
        session = std::make_unique<vyx::Session>(path.toStdString());
        window.resize(915, 535);
        for (const ColourInstance& row : kColourInstances) {
            auto* button = new QPushButton(&window);
            auto* swatch = new ColourSwatch(&window);
            buttons.push_back(button);
            swatches.push_back(swatch);
            bindings.push_back(new ColourBinding(*session, row.setting.index(), row.instance,
                                                 button, swatch, messages, &window));
        }
        window.show();
    }
    void pass() {
        ASSERT_TRUE(session->pass().ok());
        for (ColourBinding* b : bindings) {
            b->afterPass();
        }
    }
    std::string value(int instance) const {
        return session->value(bindings[static_cast<std::size_t>(instance - 1)]->setting());
    }
    ColourSwatch* swatch(int instance) const {
        return swatches[static_cast<std::size_t>(instance - 1)];
    }

    // Clicks the button of `instance`; `act` runs on its dialog while it is
    // modal and must close it.
    void pick(int instance, std::function<void(ColourDialog&, DialogControls&)> act) {
        vyx::test::whenModal([act](QWidget* w) {
            auto* dialog = qobject_cast<ColourDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            DialogControls controls(*dialog);
            act(*dialog, controls);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            }
        });
        QTest::mouseClick(buttons[static_cast<std::size_t>(instance - 1)], Qt::LeftButton);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    const vyx::test::ModalGuard guard;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<vyx::Session> session;
    QWidget window;
    std::vector<QPushButton*> buttons;
    std::vector<ColourSwatch*> swatches;
    std::vector<ColourBinding*> bindings; // each a child of its button
    vyx::test::FakeMessages messages;
};

} // namespace

TEST_F(ColourWindow, SwatchesShowTheFilesColoursAfterAPass) {
    load(example());
    for (ColourSwatch* s : swatches) {
        EXPECT_FALSE(s->hasColour()) << "button face until the first pass";
        EXPECT_EQ(s->size(), QSize(20, 20));
    }
    pass();
    const std::uint32_t expected[18] = {
        0xFFFF00, 0xAAAAAA, 0x00FF00, 0xFFFF00, 0xFF0000, 0xDDDDDD, 0xAAAAAA, 0x00FF00, 0x10EEFF,
        0xFFFF00, 0xFFFF00, 0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF80, 0xFFFF00, 0x30FF30, 0xFF7070,
    };
    for (int i = 0; i < 18; ++i) {
        EXPECT_TRUE(swatches[static_cast<std::size_t>(i)]->hasColour()) << "instance " << i + 1;
        EXPECT_EQ(swatches[static_cast<std::size_t>(i)]->rgb(), expected[i])
            << "instance " << i + 1;
    }
    // The fill is what the swatch paints, inside its frame.
    const QImage shown = swatch(5)->grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_NE(shown.pixelColor(0, 0), QColor(255, 0, 0));
}

TEST_F(ColourWindow, SwatchesParseTheDigitsTheFileHolds) {
    std::string config = example();
    config = replaced(config, "viewDirectionColor=\"0xffff00\"", "viewDirectionColor=\"0xFfFf00\"");
    config = replaced(config, "color=\"0xff0000\"", "color=\"0xff\"");
    config = replaced(config, "color=\"0x00ff00\"", "color=\"0x1234567\"");
    config = replaced(config, "textColor=\"0xffff00\"", "textColor=\"0x00ff00;\"");
    config = replaced(config, "friendlyColor=\"#30ff30\"", "friendlyColor=\"0x30ff30\"");
    config = replaced(config, "enemyColor=\"0x10eeff\"", "enemyColor=\"0xzz\"");
    load(config);
    pass();
    EXPECT_EQ(swatch(1)->rgb(), 0xFFFF00u);
    EXPECT_EQ(value(1), "0xFfFf00");
    EXPECT_EQ(swatch(5)->rgb(), 0x0000FFu) << "ff is blue";
    EXPECT_EQ(swatch(3)->rgb(), 0x234567u) << "the last six of seven digits";
    EXPECT_EQ(swatch(16)->rgb(), 0x00FF00u);
    EXPECT_EQ(value(16), "0x00ff00;");
    EXPECT_EQ(swatch(9)->rgb(), 0x000000u);
    EXPECT_FALSE(swatch(17)->hasColour()) << "the other prefix is not found";
    EXPECT_EQ(value(17), "0x30ff30");

    // A later pass that finds no digits leaves the swatch as it was.
    writeBytes(path.toStdString(),
               replaced(example(), "friendlyIcon showName", "friendlyicon showName"));
    pass();
    EXPECT_EQ(swatch(3)->rgb(), 0x234567u);
}

TEST_F(ColourWindow, APickedColourReachesTheSwatchAtTheNextPassAndTheFileOnSave) {
    load(example());
    pass();
    pick(1, [](ColourDialog&, DialogControls& c) {
        c.choosePalette(2);
        QTest::mouseClick(c.view, Qt::LeftButton, {}, vyx::test::webSafeCell(0, 5));
        QTest::mouseClick(c.ok, Qt::LeftButton);
    });
    EXPECT_EQ(value(1), "0x0000FF") << "the result is the setting value at once";
    EXPECT_EQ(swatch(1)->rgb(), 0xFFFF00u) << "the swatch waits for the pass";
    EXPECT_EQ(readBytes(path.toStdString()), example()) << "nothing is written before Save";

    pass();
    EXPECT_EQ(swatch(1)->rgb(), 0x0000FFu);
    EXPECT_EQ(value(1), "0x0000FF");

    ASSERT_TRUE(session->save().ok());
    // Saved as document text: every line ends in CR LF, the last one included.
    EXPECT_EQ(readBytes(path.toStdString()),
              vyx::documentText(replaced(example(), "viewDirectionColor=\"0xffff00\"",
                                         "viewDirectionColor=\"0x0000FF\"")));
}

TEST_F(ColourWindow, EachButtonOpensItsOwnDialogOnTheSettingsColour) {
    load(example());
    pass();
    window.setWindowIcon(QIcon(QPixmap(16, 16)));
    pick(18, [this](ColourDialog& d, DialogControls& c) {
        EXPECT_EQ(d.instance(), 18);
        EXPECT_EQ(d.windowHandle()->transientParent(), window.windowHandle());
        EXPECT_EQ(d.windowIcon().cacheKey(), window.windowIcon().cacheKey());
        // The file's #ff7070, everywhere in the dialog, OK ready.
        EXPECT_EQ(c.rgb(), (std::array<int, 3>{255, 112, 112}));
        EXPECT_EQ(c.fieldTexts(), (std::array<QString, 3>{u"255"_qs, u"112"_qs, u"112"_qs}));
        EXPECT_EQ(c.hex->text(), u"ff7070"_qs);
        EXPECT_EQ(c.preview->fill(), QColor(255, 112, 112));
        EXPECT_TRUE(c.ok->isEnabled());
        c.choosePalette(2);
        c.hex->selectAll();
        QTest::keyClicks(c.hex, QStringLiteral("1A2B3C"));
        QTest::mouseClick(c.ok, Qt::LeftButton);
    });
    EXPECT_EQ(value(18), "#1A2B3C");
    pass();
    EXPECT_EQ(swatch(18)->rgb(), 0x1A2B3Cu);

    // Another setting's dialog has its own colour; a rejected text changes
    // nothing and is said in the error message box, over the dialog.
    ColourDialog* rejecting = nullptr;
    pick(17, [&rejecting](ColourDialog& d, DialogControls& c) {
        rejecting = &d;
        EXPECT_EQ(d.instance(), 17);
        EXPECT_EQ(c.hex->text(), u"30ff30"_qs);
        EXPECT_EQ(c.list->currentIndex(), 0);
        c.hex->selectAll();
        QTest::keyClicks(c.hex, QStringLiteral("1234567"));
        QTest::mouseClick(c.ok, Qt::LeftButton);
    });
    EXPECT_EQ(value(17), "#30ff30");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].parent, rejecting);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages.shown[0].caption, u"Не верный формат!"_qs);
    EXPECT_EQ(messages.shown[0].text, u"Не верный формат цвета!\r\nВведите шесть символов "
                                      u"шестнадцатеричного кода цвета."_qs);

    // Opened again, the dialog shows the setting's colour as it is now, not
    // the one it closed on, and keeps its palette; OK as it opened gives the
    // value back unchanged, its case included.
    ASSERT_TRUE(session->setValue(bindings[17]->setting(), "#00fF00"));
    pass();
    pick(18, [](ColourDialog&, DialogControls& c) {
        EXPECT_EQ(c.hex->text(), u"00fF00"_qs);
        EXPECT_EQ(c.rgb(), (std::array<int, 3>{0, 255, 0}));
        EXPECT_EQ(c.list->currentIndex(), 2);
        QTest::mouseClick(c.ok, Qt::LeftButton);
    });
    EXPECT_EQ(value(18), "#00fF00");
    // Digits the swatch reads only in part: the dialog shows the swatch's colour.
    ASSERT_TRUE(session->setValue(bindings[17]->setting(), "#12zz"));
    pass();
    pick(18, [](ColourDialog&, DialogControls& c) {
        EXPECT_EQ(c.hex->text(), u"000012"_qs);
        EXPECT_EQ(c.rgb(), (std::array<int, 3>{0, 0, 0x12}));
        QTest::keyClick(c.sliders[0], Qt::Key_End);
        QTest::mouseClick(c.ok, Qt::LeftButton);
    });
    EXPECT_EQ(value(18), "#FF0012");
    EXPECT_NE(bindings[16]->dialog(), bindings[17]->dialog());
}

TEST_F(ColourWindow, TheMainWindowIsActiveAgainAfterTheWrongFormatMessage) {
    load(example());
    pass();
    QApplication::setActiveWindow(&window);
    pick(3, [](ColourDialog&, DialogControls& c) {
        QTest::keyClicks(c.hex, QStringLiteral("12345"));
        QTest::mouseClick(c.ok, Qt::LeftButton);
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    // Activation reaches the widgets through the event queue.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &window; }, 5000));
}
