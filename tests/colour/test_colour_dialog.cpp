// The colour picker dialog driven through its widgets: sliders, number
// fields, the hex field and OK, the palette list and picking, and the state
// it keeps between openings.
#include "colour/colour_dialog.hpp"
#include "colour/palettes.hpp"
#include "tests/colour/dialog_controls.hpp"

#include <QAccessible>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>
#include <memory>
#include <optional>

using namespace vyx::ui;
using vyx::test::DialogControls;
using vyx::test::hover;
using vyx::test::webSafeCell;

namespace {

// One dialog, shown (not modally, so the test can drive it), with the
// wrong-format message counted instead of shown.
class Dialog : public ::testing::Test {
protected:
    // Each call replaces the dialog with a new one, so the controls are looked up again: the old
    // pointers die with the old dialog. `results` and `notices` are not reset here; a test that
    // opens several dialogs clears what it needs to.
    void open(int instance = 1) {
        dialog = std::make_unique<ColourDialog>(instance);
        QObject::connect(dialog.get(), &ColourDialog::wrongFormat, [this] { ++notices; });
        QObject::connect(dialog.get(), &ColourDialog::colourChosen,
                         [this](const QString& text) { results.push_back(text); });
        dialog->show();
        c.emplace(*dialog);
    }
    void pressOk() { QTest::mouseClick(c->ok, Qt::LeftButton); }
    // The keys replace the selected text. An empty `text` sends no key and leaves the old text in
    // place, still selected.
    void typeHex(const QString& text) {
        c->hex->selectAll();
        QTest::keyClicks(c->hex, text);
    }

    std::unique_ptr<ColourDialog> dialog;
    // Optional because the controls can only be built from an existing dialog; empty until open().
    std::optional<DialogControls> c;
    // Every text colourChosen delivered, in order, so a test sees a second delivery as well as a
    // wrong one.
    std::vector<QString> results;
    int notices = 0;
};

using Rgb = std::array<int, 3>;

} // namespace

TEST_F(Dialog, FirstOpeningShowsTheInitialStateCentredOnTheScreen) {
    open();
    EXPECT_EQ(c->rgb(), (Rgb{0, 0, 0}));
    EXPECT_EQ(c->fieldTexts(), (std::array<QString, 3>{u"0"_qs, u"0"_qs, u"0"_qs}));
    EXPECT_EQ(c->hex->text(), QString());
    EXPECT_EQ(c->preview->fill(), QColor(Qt::black));
    EXPECT_FALSE(c->ok->isEnabled()) << "OK waits for the hex field to change";
    // The escapes are the Cyrillic letters O and Ka, which look like a Latin "OK" but do not
    // compare equal to it.
    EXPECT_EQ(c->ok->text(), u"\u041E\u041A"_qs);
    EXPECT_EQ(c->prefix->text(), u"0x"_qs);
    EXPECT_EQ(c->list->currentIndex(), 0);
    EXPECT_EQ(c->list->count(), 3);
    EXPECT_EQ(c->list->itemText(2), u"WebSafe (216)"_qs);
    // The list's index 0 is the Additional palette; the tests below reach Main at index 1 and
    // WebSafe at index 2.
    EXPECT_EQ(c->view->picture(), paletteImage(Palette::Additional));
    EXPECT_TRUE(dialog->windowTitle().isEmpty());

    EXPECT_EQ(dialog->size(), QSize(215, 410));
    const QRect screen = dialog->screen()->geometry();
    // The screen's own origin is added because a screen need not start at (0, 0). On one 1920 wide
    // starting at 0, x is (1920 - 215) / 2 = 852, the half pixel dropped.
    EXPECT_EQ(dialog->pos(), QPoint(screen.x() + (screen.width() - 215) / 2,
                                    screen.y() + (screen.height() - 410) / 2));

    // Resizing leaves every control where it was.
    const QRect okAt = c->ok->geometry();
    const QRect viewAt = c->view->geometry();
    dialog->resize(400, 600);
    EXPECT_EQ(c->ok->geometry(), okAt);
    EXPECT_EQ(c->view->geometry(), viewAt);
}

// The prefix depends on the instance: 1 and 16 deliver with "0x", 17 and 18 with "#". The hex
// field holds the six digits alone, and the prefix joins them only in the delivered text.
TEST_F(Dialog, RedSliderToTheEndGivesPrefixedFF0000) {
    struct Case {
        int instance;
        QString prefix;
        QString result;
    };
    for (const Case& k : {Case{1, u"0x"_qs, u"0xFF0000"_qs}, Case{16, u"0x"_qs, u"0xFF0000"_qs},
                          Case{17, u"#"_qs, u"#FF0000"_qs}, Case{18, u"#"_qs, u"#FF0000"_qs}}) {
        SCOPED_TRACE(k.instance);
        results.clear();
        open(k.instance);
        EXPECT_EQ(c->prefix->text(), k.prefix);
        // End moves a slider to its maximum, 255, through the same key handling a user sets off.
        QTest::keyClick(c->sliders[0], Qt::Key_End);
        EXPECT_EQ(c->fields[0]->text(), u"255"_qs);
        EXPECT_EQ(c->hex->text(), u"FF0000"_qs);
        EXPECT_EQ(c->preview->fill(), QColor(255, 0, 0));
        EXPECT_TRUE(c->ok->isEnabled());
        pressOk();
        // Compares the whole list, so exactly one delivery per OK is required.
        EXPECT_EQ(results, std::vector<QString>{k.result});
        EXPECT_EQ(notices, 0);
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(Dialog, SlidersFieldsHexAndPreviewFollowEachOther) {
    open();
    // Each Right adds one, so green ends at 2 and the hex text has to pad it to "02".
    QTest::keyClick(c->sliders[1], Qt::Key_Right);
    QTest::keyClick(c->sliders[1], Qt::Key_Right);
    QTest::keyClick(c->sliders[2], Qt::Key_End);
    EXPECT_EQ(c->fieldTexts(), (std::array<QString, 3>{u"0"_qs, u"2"_qs, u"255"_qs}));
    EXPECT_EQ(c->hex->text(), u"0002FF"_qs);
    EXPECT_EQ(c->preview->fill(), QColor(0, 2, 255));

    c->fields[0]->selectAll();
    // Typed over the selection, the field passes through 1 and 17 before 171, which is AB in hex.
    // Green and blue must keep their slider values through all three.
    QTest::keyClicks(c->fields[0], u"171"_qs);
    EXPECT_EQ(c->rgb(), (Rgb{171, 2, 255}));
    EXPECT_EQ(c->hex->text(), u"AB02FF"_qs);
    EXPECT_EQ(c->preview->fill(), QColor(171, 2, 255));
}

// Every row starts from green at 40 (shown as "40", hex 002800) and puts
// `input` into the green field over its selected text.
TEST_F(Dialog, NumberFieldInputRules) {
    // Typed sends one key at a time, so the field judges every text on the way: "-5" is first a
    // lone "-". Pasted puts the whole text in at once, so "12a" is accepted or refused as one
    // piece.
    enum Mode { Typed, Pasted, Emptied };
    struct Case {
        const char* what;
        Mode mode;
        QString input;
        QString field; // what the field shows afterwards
        int green;     // the slider afterwards
    };
    // Three outcomes are covered. A complete number is clamped to 0..255 and rewritten in decimal:
    // "$1f" is 16 + 15 = 31, and "300" becomes 255. An unfinished one such as "-" or "0x" stays
    // visible while the slider waits at 40. A refused text leaves the field at "40". Emptying
    // stands apart: the field shows "0", yet the slider keeps 40.
    const Case cases[] = {
        {"decimal", Typed, u"123"_qs, u"123"_qs, 123},
        {"above the range", Typed, u"300"_qs, u"255"_qs, 255},
        {"negative", Typed, u"-5"_qs, u"0"_qs, 0},
        {"plus sign", Pasted, u"+12"_qs, u"12"_qs, 12},
        {"dollar hex", Pasted, u"$1f"_qs, u"31"_qs, 31},
        {"0x hex", Pasted, u"0xff"_qs, u"255"_qs, 255},
        {"upper-case 0X hex", Pasted, u"0XFF"_qs, u"255"_qs, 255},
        {"leading zeros", Pasted, u"007"_qs, u"7"_qs, 7},
        {"huge", Pasted, u"99999999999999"_qs, u"255"_qs, 255},
        {"partial minus", Typed, u"-"_qs, u"-"_qs, 40},
        {"partial dollar", Typed, u"$"_qs, u"$"_qs, 40},
        {"partial 0x", Pasted, u"0x"_qs, u"0x"_qs, 40},
        {"letters refused", Typed, u"abc"_qs, u"40"_qs, 40},
        {"trailing junk refused", Pasted, u"12a"_qs, u"40"_qs, 40},
        {"space refused", Pasted, u" 5"_qs, u"40"_qs, 40},
        {"emptied", Emptied, QString(), u"0"_qs, 40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        open();
        QLineEdit* field = c->fields[1];
        field->selectAll();
        // insert() replaces the selection, so this acts as a paste of 40 and gives each row the
        // same start.
        field->insert(u"40"_qs);
        ASSERT_EQ(c->sliders[1]->value(), 40);

        field->selectAll();
        switch (k.mode) {
        case Typed:
            QTest::keyClicks(field, k.input);
            break;
        case Pasted:
            field->insert(k.input);
            break;
        case Emptied:
            QTest::keyClick(field, Qt::Key_Backspace);
            break;
        }
        EXPECT_EQ(field->text(), k.field);
        EXPECT_EQ(c->sliders[1]->value(), k.green);
        // Follows the slider and not the field's text: green 123 gives "007B00", and the
        // unfinished or emptied rows keep "002800". The width of 2 pads small values, so 7 becomes
        // "07".
        EXPECT_EQ(c->hex->text(),
                  QStringLiteral("00%1").arg(k.green, 2, 16, QLatin1Char('0')).toUpper() +
                      u"00"_qs);
        EXPECT_EQ(c->rgb()[0], 0);
        EXPECT_EQ(c->rgb()[2], 0);
    }
}

// OK looks only at the length: "zzzzzz" is delivered although it is no hex number, while five or
// seven characters are not. The field itself takes seven, so the length is judged at OK and not
// while typing.
TEST_F(Dialog, HexFieldIsReturnedAsTypedWhenSixCharactersLong) {
    struct Case {
        QString typed;
        bool delivered;
    };
    for (const Case& k :
         {Case{u"abcdef"_qs, true}, Case{u"1A2b3C"_qs, true}, Case{u"zzzzzz"_qs, true},
          Case{u"g;h'k "_qs, true}, Case{u"1234567"_qs, false}, Case{u"12345"_qs, false},
          Case{QString(), false}}) {
        SCOPED_TRACE(k.typed.toStdString());
        results.clear();
        notices = 0;
        open(1);
        // Makes sure the field has changed once. Without it the empty case would leave a new
        // dialog untouched and OK disabled.
        typeHex(u"x"_qs);
        typeHex(k.typed);
        // Typing nothing has left the "x" selected, and Backspace removes it.
        if (k.typed.isEmpty()) {
            QTest::keyClick(c->hex, Qt::Key_Backspace);
        }
        EXPECT_EQ(c->hex->text(), k.typed);
        EXPECT_TRUE(c->ok->isEnabled());
        EXPECT_EQ(c->rgb(), (Rgb{0, 0, 0})) << "the sliders do not follow the hex field";
        EXPECT_EQ(c->preview->fill(), QColor(Qt::black));
        pressOk();
        EXPECT_FALSE(dialog->isVisible());
        if (k.delivered) {
            // The case typed is kept: "1A2b3C" comes back as "0x1A2b3C".
            EXPECT_EQ(results, std::vector<QString>{u"0x"_qs + k.typed});
            EXPECT_EQ(notices, 0);
        } else {
            EXPECT_TRUE(results.empty());
            // A wrong length closes the dialog too, with one notice in place of a result.
            EXPECT_EQ(notices, 1);
            // Opened again, it still shows the rejected text.
            dialog->show();
            EXPECT_EQ(c->hex->text(), k.typed);
            EXPECT_TRUE(c->ok->isEnabled());
        }
    }
}

// Values go verbatim into quoted attributes of the setting lines, so a quote or markup character
// in a colour would damage the element.
TEST_F(Dialog, HexFieldRefusesWhatWouldBreakTheFile) {
    open();
    // Typed keys are judged one by one: the four forbidden characters drop out and the letters
    // between them stay.
    QTest::keyClicks(c->hex, u"a\"b<c>d&e"_qs);
    EXPECT_EQ(c->hex->text(), u"abcde"_qs);
    // A paste is refused as a whole. If only the tab were taken out of the first one, the field
    // would read "abcde12".
    for (const QString& paste : {u"1\t2"_qs, u"\r\n"_qs, u"x\u0001"_qs, u"<b>"_qs, u"\u0085"_qs}) {
        c->hex->insert(paste);
        EXPECT_EQ(c->hex->text(), u"abcde"_qs) << paste.toStdString();
    }
    // An allowed letter still goes in, so the refusals above came from the pasted characters and
    // not from a field that had stopped accepting text.
    c->hex->insert(u"f"_qs);
    EXPECT_EQ(c->hex->text(), u"abcdef"_qs);
}

TEST_F(Dialog, KeepsItsWholeStateBetweenOpenings) {
    open();
    c->choosePalette(2);
    QTest::mouseClick(c->view, Qt::LeftButton, {}, webSafeCell(7, 13));
    // The pick gives 51, 255, 51. One step on red makes it 52, hex 34, so the state to be kept is
    // neither the initial one nor a plain palette colour.
    QTest::keyClick(c->sliders[0], Qt::Key_Right);
    dialog->move(30, 40);
    dialog->resize(260, 450);
    const Rgb rgb = c->rgb();
    ASSERT_EQ(rgb, (Rgb{52, 255, 51}));
    pressOk();
    ASSERT_FALSE(dialog->isVisible());

    // Shows the same object again; open() would build a new dialog and prove nothing. The position
    // checked below also shows that centring is not repeated.
    dialog->show();
    EXPECT_EQ(c->rgb(), rgb);
    EXPECT_EQ(c->fieldTexts(), (std::array<QString, 3>{u"52"_qs, u"255"_qs, u"51"_qs}));
    EXPECT_EQ(c->hex->text(), u"34FF33"_qs);
    EXPECT_EQ(c->preview->fill(), QColor(52, 255, 51));
    EXPECT_TRUE(c->ok->isEnabled());
    EXPECT_EQ(c->list->currentIndex(), 2);
    EXPECT_EQ(c->view->picture(), paletteImage(Palette::WebSafe));
    EXPECT_EQ(dialog->pos(), QPoint(30, 40));
    EXPECT_EQ(dialog->size(), QSize(260, 450));
}

TEST_F(Dialog, ClickingTheWebSafeGridSetsTheSliders) {
    struct Case {
        const char* what;
        QPoint at;
        Rgb rgb;
    };
    // Points between the cells count as well: the lines and the frame are black and the margin is
    // grey, and a click there picks that colour like any other.
    const Case cases[] = {
        {"row 0 column 5", webSafeCell(0, 5), {0, 0, 255}},
        {"row 6 column 0", webSafeCell(6, 0), {0, 153, 0}},
        {"row 11 column 17", webSafeCell(11, 17), {255, 255, 255}},
        {"grid line", {23, 50}, {0, 0, 0}},
        {"frame", {0, 95}, {0, 0, 0}}, // (0, 0) would be the centre for QTest
        {"margin", {5, 100}, {192, 192, 192}},
    };
    open();
    c->choosePalette(2);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QTest::keyClick(c->sliders[0], Qt::Key_Home); // start each click from a known colour
        // Red 0 with green 255 matches no expected colour in the table, so a click that picked
        // nothing would fail its row.
        QTest::keyClick(c->sliders[1], Qt::Key_End);
        QTest::mouseClick(c->view, Qt::LeftButton, {}, k.at);
        EXPECT_EQ(c->rgb(), k.rgb);
        EXPECT_EQ(c->fieldTexts(),
                  (std::array<QString, 3>{QString::number(k.rgb[0]), QString::number(k.rgb[1]),
                                          QString::number(k.rgb[2])}));
        EXPECT_FALSE(c->view->picking()) << "the release ends picking";
    }
}

// The three sliders are set one after another and each rewrites the hex text, so a listener sees
// two colours in between. The cell differs from the initial black in all three channels, which
// makes each of the steps visible.
TEST_F(Dialog, APickSetsBlueThenGreenThenRed) {
    open();
    c->choosePalette(2);
    QStringList shown;
    QObject::connect(c->hex, &QLineEdit::textChanged, [&](const QString& t) { shown << t; });
    QTest::mouseClick(c->view, Qt::LeftButton, {}, webSafeCell(7, 13)); // 51, 255, 51
    EXPECT_EQ(shown, (QStringList{u"000033"_qs, u"00FF33"_qs, u"33FF33"_qs}));
    EXPECT_EQ(c->preview->fill(), QColor(51, 255, 51));
    EXPECT_TRUE(c->ok->isEnabled());
}

TEST_F(Dialog, PickingFollowsThePointerUntilAReleaseOverTheView) {
    open();
    c->choosePalette(2);
    QWidget* view = c->view;

    // Press picks at once; a drag keeps picking.
    QTest::mousePress(view, Qt::LeftButton, {}, webSafeCell(0, 5));
    EXPECT_TRUE(c->view->picking());
    EXPECT_EQ(c->rgb(), (Rgb{0, 0, 255}));
    QTest::mouseMove(view, webSafeCell(6, 0));
    EXPECT_EQ(c->rgb(), (Rgb{0, 153, 0}));

    // Out of the view with the button held, and released there: not seen.
    QSignalSpy picks(c->view, &PaletteView::picked);
    // The spy was attached after the picks above, so its count covers just these two moves outside
    // the view.
    QTest::mouseMove(view, {-20, 50});
    QTest::mouseMove(view, {250, 300});
    EXPECT_EQ(picks.count(), 0);
    EXPECT_EQ(c->rgb(), (Rgb{0, 153, 0}));
    QTest::mouseRelease(view, Qt::LeftButton, {}, {-20, 50});
    // Only a release inside the view ends picking, so this one leaves it on with no button held.
    EXPECT_TRUE(c->view->picking());

    // Back over the view without a button: still picking.
    hover(view, webSafeCell(0, 1));
    EXPECT_EQ(c->rgb(), (Rgb{0, 0, 51}));

    // The next press ends picking instead of picking.
    QTest::mousePress(view, Qt::LeftButton, {}, webSafeCell(0, 2));
    EXPECT_FALSE(c->view->picking());
    // Still the colour of column 1: neither the press on column 2 nor the hover over column 3
    // after it picks.
    EXPECT_EQ(c->rgb(), (Rgb{0, 0, 51}));
    QTest::mouseRelease(view, Qt::LeftButton, {}, webSafeCell(0, 2));
    hover(view, webSafeCell(0, 3));
    EXPECT_EQ(c->rgb(), (Rgb{0, 0, 51}));

    // Another button neither starts nor picks, but its release over the view
    // ends picking.
    QTest::mousePress(view, Qt::RightButton, {}, webSafeCell(0, 4));
    EXPECT_FALSE(c->view->picking());
    EXPECT_EQ(c->rgb(), (Rgb{0, 0, 51}));
    QTest::mouseRelease(view, Qt::RightButton, {}, webSafeCell(0, 4));
    QTest::mousePress(view, Qt::LeftButton, {}, webSafeCell(0, 4));
    QTest::mouseMove(view, {-5, -5});
    QTest::mouseRelease(view, Qt::LeftButton, {}, {-5, -5});
    // Has to hold before the right click, or the final check would pass without that click having
    // ended anything.
    ASSERT_TRUE(c->view->picking());
    QTest::mouseClick(view, Qt::RightButton, {}, webSafeCell(0, 4));
    EXPECT_FALSE(c->view->picking());
}

TEST_F(Dialog, ChoosingAPaletteWhilePickingKeepsPicking) {
    open();
    QWidget* view = c->view;
    QTest::mousePress(view, Qt::LeftButton, {}, {1, 1}); // red corner of the gradient
    // The initial palette is in use here. This colour is the reference for the check that changing
    // the palette leaves the sliders alone.
    EXPECT_EQ(c->rgb(), (Rgb{250, 5, 5}));
    QTest::mouseMove(view, {300, 10});
    QTest::mouseRelease(view, Qt::LeftButton, {}, {300, 10});
    ASSERT_TRUE(c->view->picking());

    // The list is driven by keys, so no pointer event reaches the view and picking has no reason
    // to fire.
    c->choosePalette(2);
    EXPECT_TRUE(c->view->picking());
    EXPECT_EQ(c->rgb(), (Rgb{250, 5, 5})) << "choosing a palette picks nothing";
    hover(view, webSafeCell(6, 0));
    EXPECT_EQ(c->rgb(), (Rgb{0, 153, 0}));

    c->choosePalette(1);
    EXPECT_EQ(c->view->picture(), paletteImage(Palette::Main));
    hover(view, {100, 94});
    // The expected colour is read from the picture itself. The mask drops the alpha byte, and the
    // sliders are packed the same way: 0, 153, 0 would be 0x009900.
    EXPECT_EQ(c->view->picture().pixel(100, 94) & 0xFFFFFFu,
              static_cast<QRgb>(c->rgb()[0] << 16 | c->rgb()[1] << 8 | c->rgb()[2]));
}

// Qt gives the mouse to the widget that was pressed; while picking is on the
// view must still see moves and releases over it. Driven through the window,
// as the window system delivers them.
TEST_F(Dialog, WhilePickingTheViewSeesADragThatStartedElsewhere) {
    open();
    c->choosePalette(2);
    QWindow* window = dialog->windowHandle();
    ASSERT_NE(window, nullptr);
    // Events sent to the window need its coordinates, so a point in a child widget is mapped to
    // the dialog first.
    const auto at = [this](QWidget* widget, QPoint point) {
        return widget->mapTo(dialog.get(), point);
    };
    QWidget* view = c->view;
    QWidget* group = dialog->findChild<QWidget*>(u"colourGroup"_qs);
    ASSERT_NE(group, nullptr);

    // Picking is left on by a release outside the view.
    QTest::mousePress(window, Qt::LeftButton, {}, at(view, webSafeCell(0, 5)));
    QTest::mouseMove(window, at(group, {180, 110}));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(group, {180, 110}));
    // The drag below only tests something while picking is on, so the test stops here if it is
    // not.
    ASSERT_TRUE(c->view->picking());
    ASSERT_EQ(c->rgb(), (Rgb{0, 0, 255}));

    // Pressed on the colour group, dragged over the view, released on a cell.
    QTest::mousePress(window, Qt::LeftButton, {}, at(group, {180, 110}));
    // A press on another widget neither picks nor ends picking, unlike a press on the view.
    EXPECT_EQ(c->rgb(), (Rgb{0, 0, 255}));
    QTest::mouseMove(window, at(view, webSafeCell(6, 0)));
    EXPECT_EQ(c->rgb(), (Rgb{0, 153, 0}));
    QTest::mouseMove(window, at(view, webSafeCell(0, 1)));
    EXPECT_EQ(c->rgb(), (Rgb{0, 0, 51}));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(view, webSafeCell(0, 1)));
    // The release counts because it happens over the view, although the press belonged to the
    // group.
    EXPECT_FALSE(c->view->picking());

    // Picking off: the same drag picks nothing.
    QTest::mousePress(window, Qt::LeftButton, {}, at(group, {180, 110}));
    QTest::mouseMove(window, at(view, webSafeCell(6, 0)));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(view, webSafeCell(6, 0)));
    // The colour left by the first drag; the cell crossed this time would have given 0, 153, 0.
    EXPECT_EQ(c->rgb(), (Rgb{0, 0, 51}));
    EXPECT_FALSE(c->view->picking());
}

TEST_F(Dialog, AssistiveToolsNameEachChannel) {
    open();
    const auto spoken = [](QWidget* widget) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        // A widget without an accessible interface yields an empty name, so the comparison fails
        // instead of the test crashing.
        return face != nullptr ? face->text(QAccessible::Name) : QString();
    };
    // In the order of the control arrays: red, green, blue.
    const QString channels[] = {u"Красный"_qs, u"Зелёный"_qs, u"Синий"_qs};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(spoken(c->sliders[i]), channels[i]);
        // The field adds a word to the channel's name, so a listener can tell it from the slider
        // of the same channel.
        EXPECT_EQ(spoken(c->fields[i]), channels[i] + u", число"_qs);
    }
    EXPECT_EQ(spoken(c->hex), u"Шестнадцатеричный код цвета"_qs);
}
