// The window's build: frame, controls in place, fonts that fit, hints and the
// painted regions.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "colour/swatch.hpp"
#include "core/version.hpp"
#include "tests/gui/gui_support.hpp"
#include "ui/control_table.hpp"
#include "ui/language.hpp"
#include "ui/look.hpp"

namespace vyx::test {
namespace {

using ui::kControls;

// A tip as a player reads it: its text, one line per line, and the width its
// lines take once rendered in a tip's width (a line that may not wrap and is
// wider takes more).
struct RenderedTip {
    QString text;
    double width = 0;
};

RenderedTip rendered(const QString& tip) {
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setTextWidth(ui::kTipWidth);
    document.setHtml(tip);
    // Without the empty blocks Qt lays out around a table (before it, after
    // it or both, by version).
    QString text = document.toPlainText();
    while (text.startsWith(QLatin1Char('\n'))) {
        text.remove(0, 1);
    }
    while (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    return {text, document.idealWidth()};
}

class WindowTest : public EditorTest {
protected:
    void SetUp() override {
        ui::useLanguage(language());
        openReference();
        pass();
    }
    virtual ui::Language language() const { return ui::Language::Russian; }

    template <class T> QList<T*> children() const {
        return window->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The widget a row of the control table made: of the row's kind, at its
    // place (labels size themselves, so only their corner), with its text.
    QWidget* madeBy(const ui::ControlSpec& spec) const {
        using K = ui::ControlKind;
        const QString text = ui::tableText(spec.text);
        for (QWidget* widget : children<QWidget>()) {
            QString shown;
            bool kind = false;
            if (auto* check = qobject_cast<QCheckBox*>(widget)) {
                kind = spec.kind == K::CheckBox;
                shown = check->text();
            } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
                kind = spec.kind == K::ColourButton || spec.kind == K::FileButton ||
                       spec.kind == K::SaveButton;
                shown = button->text();
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                kind = spec.kind == K::Label || spec.kind == K::Caption;
                shown = label->text();
            } else if (qobject_cast<QComboBox*>(widget) != nullptr) {
                kind = spec.kind == K::List;
            } else if (qobject_cast<ui::ColourSwatch*>(widget) != nullptr) {
                kind = spec.kind == K::Swatch;
            }
            const bool sizedByText = spec.kind == K::Label || spec.kind == K::Caption;
            const bool placed = sizedByText ? widget->pos() == spec.rect.topLeft()
                                            : widget->geometry() == spec.rect;
            if (kind && placed && shown == text) {
                return widget;
            }
        }
        return nullptr;
    }
};

// The tests the window's language may change: its texts, their fit and
// their hints, in Russian and in English.
class EveryLanguage : public WindowTest, public ::testing::WithParamInterface<ui::Language> {
protected:
    ui::Language language() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(, EveryLanguage,
                         ::testing::Values(ui::Language::Russian, ui::Language::English),
                         [](const ::testing::TestParamInfo<ui::Language>& row) {
                             return row.param == ui::Language::Russian ? "Russian" : "English";
                         });

TEST(WindowPlacement, CentresOnTheScreenWithoutClamping) {
    struct Case {
        QRect screen;
        QPoint expected;
    };
    for (const Case& c : {
             Case{{0, 0, 1920, 1080}, {502, 272}},
             Case{{0, 0, 1366, 768}, {225, 116}},
             Case{{0, 0, 800, 480}, {-57, -27}}, // truncated toward zero, off screen
             Case{{1920, 0, 1280, 1024}, {2102, 244}},
         }) {
        EXPECT_EQ(ui::centredPosition(c.screen), c.expected) << c.screen.width();
    }
}

TEST_F(WindowTest, HasTheTitleFrameAndIcon) {
    // The file read is named after the title, in full.
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Редактор мода VYX  v") +
                                         QString::fromUtf8(kVersion.data()) +
                                         QString::fromUtf8(" — ") +
                                         QDir::toNativeSeparators(QString::fromStdString(path)));
    EXPECT_EQ(window->frameGeometry().size(), QSize(915, 535)); // no frame offscreen
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    }
}

// Before the file is read the title is the program's alone; another program
// replacing the file (a new file renamed over it) leaves it the one named,
// and the controls of the table where they were.
TEST_F(EditorTest, TheTitleNamesTheFileReadForTheWholeRun) {
    open(reference());
    const QString title = window->windowTitle();
    EXPECT_FALSE(title.contains(QString::fromUtf8(" — ")));
    pass();
    const QString named = window->windowTitle();
    EXPECT_EQ(named, title + QString::fromUtf8(" — ") +
                         QDir::toNativeSeparators(QString::fromStdString(path)));
    std::vector<QRect> places;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        places.push_back(widget->geometry());
    }
    const std::string other = path + ".new";
    writeBytes(other, replaced(reference(), "fontSize=\"10\"", "fontSize=\"16\""));
    std::filesystem::rename(other, path);
    pass();
    EXPECT_EQ(value("friendlyIcon.fontSize"), "16");
    EXPECT_EQ(window->windowTitle(), named);
    std::size_t i = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        EXPECT_EQ(widget->geometry(), places[i++]) << widget->objectName().toStdString();
    }
}

// Each row of the control table is a widget of its kind, at its place, with
// its text and its hint; the window holds nothing else.
TEST_P(EveryLanguage, HoldsEveryControlOfTheTableInPlace) {
    QSet<QWidget*> made;
    for (const ui::ControlSpec& spec : kControls) {
        QWidget* widget = madeBy(spec);
        ASSERT_NE(widget, nullptr) << spec.text << " " << spec.setting.key() << " at "
                                   << spec.rect.x() << "," << spec.rect.y();
        EXPECT_FALSE(made.contains(widget)) << spec.text;
        made.insert(widget);
        EXPECT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        EXPECT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
        if (spec.hint.empty()) {
            EXPECT_EQ(widget->toolTip(), QString()) << spec.text;
        } else {
            // The hint's words, its CR LF a line break, within the tip's width.
            const RenderedTip tip = rendered(widget->toolTip());
            const QString hint = ui::tableText(spec.hint);
            EXPECT_EQ(
                tip.text.toStdString(),
                QString(hint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString())
                << spec.text << " " << spec.setting.key();
            EXPECT_GT(tip.width, 0) << spec.setting.key();
            EXPECT_LE(tip.width, ui::kTipWidth) << spec.setting.key();
        }
    }
    // Besides the table's controls, only the pending-changes line and the
    // find field, hidden until Ctrl+F.
    EXPECT_EQ(children<QWidget>().size(), qsizetype(kControls.size()) + 2);
    EXPECT_NE(window->findChild<QWidget*>(QStringLiteral("changes")), nullptr);
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("find"))->isHidden());
    // A few places, taken from the layout rather than from the code's table.
    struct Place {
        const char* name;
        QRect rect;
    };
    for (const Place& p : {
             Place{"minimap.moveNumbers", {15, 20, 355, 20}},
             Place{"minimap.alpha", {310, 40, 48, 21}},
             Place{"enemyIcon.nameLen2", {621, 125, 35, 21}},
             Place{"colorBlind.enemyColor", {725, 100, 135, 20}},
             Place{"deathLog.enemyColor.swatch", {835, 281, 20, 20}},
             Place{"fpscrosshair.image.file", {525, 285, 125, 24}},
             Place{"filter.showTk", {680, 415, 210, 20}},
             Place{"save", {620, 460, 130, 35}},
         }) {
        auto* widget = window->findChild<QWidget*>(QString::fromUtf8(p.name));
        ASSERT_NE(widget, nullptr) << p.name;
        EXPECT_EQ(widget->geometry(), p.rect) << p.name;
    }
}

TEST_P(EveryLanguage, FontsResolveToTheirMetricTwinsAndNoTextIsClipped) {
    EXPECT_EQ(QFontInfo(box("minimap.showDead")->font()).family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(QFontInfo(list("minimap.alpha")->font()).family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(QFontInfo(list("minimap.alpha")->font()).bold());

    for (QCheckBox* check : children<QCheckBox>()) {
        EXPECT_LE(check->sizeHint().width(), check->width()) << check->text().toStdString();
    }
    for (QPushButton* button : children<QPushButton>()) {
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        EXPECT_LE(text + 8, button->width()) << button->text().toStdString();
        EXPECT_LE(button->fontMetrics().height(), button->height() - 4);
    }
    // Labels size themselves to their text from the corner the table gives,
    // whatever the system's text metrics (Windows makes some of them wider
    // than their boxes): where one grows past its box it reaches no other
    // control and stays inside its framed region.
    for (const ui::ControlSpec& spec : kControls) {
        if (spec.kind != ui::ControlKind::Label) {
            continue;
        }
        auto* label = qobject_cast<QLabel*>(madeBy(spec));
        ASSERT_NE(label, nullptr) << spec.text;
        EXPECT_EQ(label->size(), label->sizeHint()) << spec.text;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << spec.text;
        const QRect shown = label->geometry();
        for (const ui::ControlSpec& other : kControls) {
            QWidget* neighbour = &other == &spec ? nullptr : madeBy(other);
            if (neighbour != nullptr && neighbour->isVisibleTo(window.get()) &&
                !spec.rect.intersects(neighbour->geometry())) {
                EXPECT_FALSE(shown.intersects(neighbour->geometry()))
                    << spec.text << " grows into " << other.text << " " << other.setting.key();
            }
        }
        QRect inside = window->rect();
        for (const ui::RegionSpec& region : ui::kRegions) {
            if (region.box.contains(spec.rect) && inside.contains(region.box)) {
                const int line = region.lineWidth;
                inside = region.box.adjusted(line, line, -line, -line);
            }
        }
        EXPECT_TRUE(inside.contains(shown)) << spec.text << " leaves its region";
    }
    // Every item and every value the reference shows fits the edit field,
    // bold included: "0.01" in the 55 px list leaves 32 px for the text.
    for (QComboBox* combo : children<QComboBox>()) {
        const QFontMetrics metrics(combo->lineEdit()->font());
        QStringList texts{combo->currentText()};
        for (int i = 0; i < combo->count(); ++i) {
            texts << combo->itemText(i);
        }
        for (const QString& text : texts) {
            EXPECT_LE(metrics.horizontalAdvance(text), combo->lineEdit()->width())
                << combo->objectName().toStdString() << " " << text.toStdString();
        }
    }
}

// How much ink a text leaves: the summed darkness of its pixels, drawn black
// on white.
double inkOf(const QString& text, const QFont& font) {
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(4, 28), text);
    painter.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += 255 - qGray(image.pixel(x, y));
        }
    }
    return ink;
}

// Bold must show: Qt reporting weight 700 is not enough when the face it
// draws with has regular strokes.
TEST(WindowFonts, BoldTextCarriesVisiblyMoreInkThanRegular) {
    for (const char* family : {"Tahoma", "MS Sans Serif"}) {
        for (int points : {8, 10, 14}) {
            const QString text = QString::fromUtf8("Сохранить 0.01 %");
            const double regular = inkOf(text, ui::makeFont({family, points, false}));
            const double bold = inkOf(text, ui::makeFont({family, points, true}));
            EXPECT_GT(bold, 1.25 * regular) << family << " " << points;
        }
    }
}

TEST_P(EveryLanguage, HintsShowInTheTipStyle) {
    for (QWidget* widget : children<QWidget>()) {
        if (!widget->toolTip().isEmpty()) {
            EXPECT_EQ(widget->toolTipDuration(), 6500) << widget->objectName().toStdString();
        }
    }
    EXPECT_EQ(window->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 600);
    EXPECT_EQ(QFontInfo(QToolTip::font()).family(), QStringLiteral("Tahoma"));

    // A label and the list it describes show the same tip.
    auto* transparency = window->findChild<QLabel*>(); // first label is a caption
    for (QLabel* label : children<QLabel>()) {
        if (label->text() == ui::tableText("Прозрачность")) {
            transparency = label;
        }
    }
    EXPECT_EQ(transparency->toolTip(), list("minimap.alpha")->toolTip());

    // CR LF starts a line; a line wider than the tip wraps inside 247 px.
    const QString circles = list("self.showVisibilityCircle")->toolTip();
    EXPECT_EQ(circles.count(QStringLiteral("<br>")), 4);
    EXPECT_TRUE(ui::tipHtml(QString::fromUtf8("Частота рисок в градусах"))
                    .startsWith(QStringLiteral("<qt><nobr>")));
    EXPECT_TRUE(list("vectorcrosshair.centralAreaSpace")
                    ->toolTip()
                    .contains(QStringLiteral("<table width=239")));
    const QString escaped = ui::tipHtml(QStringLiteral("a<b\r\n&c"));
    EXPECT_TRUE(escaped.contains(QStringLiteral(">a&lt;b<br>&amp;c<"))) << escaped.toStdString();
}

// An opened list shows at most its number of rows: ten for most, fewer for
// the name lengths and the visibility circle.
TEST_F(WindowTest, OpenedListsShowTheirNumberOfRows) {
    struct Case {
        const char* setting;
        int rows;
    };
    for (const Case& c :
         {Case{"minimap.alpha", 10}, Case{"friendlyIcon.fontSize", 10},
          Case{"friendlyIcon.nameLen1", 8}, Case{"enemyIcon.nameLen2", 9},
          Case{"self.showVisibilityCircle", 4}, Case{"arcadecrosshair.image", 10}}) {
        QComboBox* combo = list(c.setting);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->maxVisibleItems(), c.rows) << c.setting;
    }
}

// Shown tips stay within 247 px, long lines wrapped, one line per CR LF.
TEST_P(EveryLanguage, TipsWrapAtTheirMaximumWidth) {
    const QFontMetrics metrics(QToolTip::font());
    for (const char* name : {"vectorcrosshair.centralAreaSpace", "self.showVisibilityCircle",
                             "fpscrosshair.image.file", "minimap.showDead"}) {
        QWidget* widget = window->findChild<QWidget*>(QString::fromUtf8(name));
        ASSERT_NE(widget, nullptr) << name;
        QToolTip::showText(widget->mapToGlobal(QPoint(2, 2)), widget->toolTip(), widget);
        QWidget* tip = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->inherits("QTipLabel") && top->isVisible()) {
                tip = top;
            }
        }
        ASSERT_NE(tip, nullptr) << name;
        EXPECT_LE(tip->width(), 247) << name;
        if (std::string_view(name) == "self.showVisibilityCircle") {
            EXPECT_GE(tip->height(), 5 * metrics.lineSpacing()) << name;
        }
        QToolTip::hideText();
    }
}

TEST_P(EveryLanguage, RegionsLieBelowTheControlsAndCaptionsCutTheirLines) {
    const QImage image = window->grab().toImage();
    const QColor face = window->palette().color(QPalette::Button);
    auto at = [&](int x, int y) { return image.pixelColor(x, y); };

    // The minimap region's 2 px blue line, inside its box.
    EXPECT_EQ(at(300, 7), QColor(0, 0, 255));
    EXPECT_EQ(at(300, 8), QColor(0, 0, 255));
    EXPECT_EQ(at(300, 9), face);
    EXPECT_EQ(at(300, 6), face);
    // 1 px lines along the outer edge of the panels' boxes.
    EXPECT_EQ(at(380, 100), QColor(0, 128, 0));
    EXPECT_EQ(at(381, 100), face);
    EXPECT_EQ(at(699, 100), QColor(255, 0, 0));
    // The chat filter's frame is drawn, now that its settings work.
    EXPECT_EQ(at(665, 440), QColor(210, 16, 216));
    // Captions and the colour-blind check box interrupt the lines below them.
    EXPECT_EQ(at(47, 7), face); // the leading blank of " Миникарта "
    EXPECT_NE(at(800, 32), QColor(0, 0, 0));
    EXPECT_EQ(at(895, 32), QColor(0, 0, 0));
}

// The visible tip, if any.
QWidget* shownTip() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->inherits("QTipLabel") && top->isVisible()) {
            return top;
        }
    }
    return nullptr;
}

QLabel* labelWithText(QWidget* window, const char* text) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text() == ui::tableText(text)) {
            return label;
        }
    }
    ADD_FAILURE() << "no label " << text;
    return nullptr;
}

double textContrast(const QWidget* widget) {
    const QPalette& p = widget->palette();
    return contrast(p.color(widget->foregroundRole()), p.color(widget->backgroundRole()));
}

// A desktop with a dark palette, set before the window is built.
class DarkDesktopTest : public EditorTest {
protected:
    void SetUp() override {
        QPalette dark(QColor(53, 53, 53));
        dark.setColor(QPalette::ToolTipBase, QColor(30, 30, 30));
        dark.setColor(QPalette::ToolTipText, Qt::white);
        // The desktop's palette at start, and again once the program runs.
        QApplication::setPalette(dark);
        ui::applyLook();
        QApplication::setPalette(dark);
        openReference();
        pass();
    }
    void TearDown() override { QApplication::setPalette(saved); }
    const QPalette saved = QApplication::palette();
};

TEST_F(DarkDesktopTest, TheWindowKeepsItsOwnLightPalette) {
    QLabel* label = labelWithText(window.get(), "Прозрачность");
    QLabel* caption = labelWithText(window.get(), " Миникарта ");
    ASSERT_TRUE(label && caption);
    EXPECT_GE(textContrast(label), 7.0);
    EXPECT_GE(textContrast(caption), 4.5);
    EXPECT_GE(textContrast(list("minimap.alpha")->lineEdit()), 7.0);
    EXPECT_GE(textContrast(box("minimap.showDead")), 7.0);
    EXPECT_EQ(window->palette().color(QPalette::Window), window->palette().color(QPalette::Button));
    EXPECT_GT(window->palette().color(QPalette::Window).lightness(), 200);

    QToolTip::showText(label->mapToGlobal(QPoint(2, 2)), label->toolTip(), label);
    QWidget* tip = shownTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_GE(textContrast(tip), 7.0);
    EXPECT_GT(tip->palette().color(QPalette::ToolTipBase).lightness(), 200);
    delete tip;

    // The colour dialogs take the window's colours.
    whenModal([](QWidget* dialog) {
        auto* hex = dialog->findChild<QLineEdit*>(QStringLiteral("hexField"));
        ASSERT_NE(hex, nullptr);
        EXPECT_GE(textContrast(hex), 7.0);
        EXPECT_GT(dialog->palette().color(QPalette::Window).lightness(), 200);
        dialog->close();
    });
    QTest::mouseClick(window->control("minimap.targetColor"), Qt::LeftButton);
}

// A desktop theme may set the application font once the program runs (as
// qt6ct does); the hints keep theirs.
TEST_F(WindowTest, TipsKeepTheirFontWhenTheDesktopChangesTheApplicationFont) {
    QLabel* label = labelWithText(window.get(), "Прозрачность");
    ASSERT_NE(label, nullptr);
    const auto tipSize = [label] {
        QToolTip::showText(label->mapToGlobal(QPoint(2, 2)), label->toolTip(), label);
        QWidget* tip = shownTip();
        const QSize size = tip ? tip->size() : QSize();
        delete tip; // hideText() would fade it out and show the next text in it
        return size;
    };
    const QSize before = tipSize();
    const int line = QFontMetrics(ui::makeFont({"Tahoma", 8, false})).lineSpacing();
    EXPECT_GE(before.height(), 2 * line);
    EXPECT_LT(before.height(), 3 * line) << "two lines of Tahoma 8";

    const QFont saved = QApplication::font();
    const QFont tipFont = QToolTip::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 13));
    const QSize after = tipSize();
    QApplication::setFont(saved);
    QToolTip::setFont(tipFont);
    EXPECT_EQ(after, before);
}

TEST_F(WindowTest, HintsShowWhileTheWindowIsInactive) {
    QWidget other; // active, and away from the window
    other.setGeometry(QRect(window->frameGeometry().bottomRight() + QPoint(20, 20), QSize(10, 10)));
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_FALSE(window->isActiveWindow());

    // The pointer comes to rest over the label (QTest moves the platform's
    // pointer, so the window gets a real movement).
    QLabel* label = labelWithText(window.get(), "Прозрачность");
    ASSERT_NE(label, nullptr);
    QTest::mouseMove(label, QPoint(10, 8));
    EXPECT_TRUE(QTest::qWaitFor([] { return shownTip() != nullptr; }, 2000));
    EXPECT_EQ(QToolTip::text(), label->toolTip());
    delete shownTip();
    EXPECT_FALSE(window->isActiveWindow());
}

QString spoken(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(face, nullptr);
    return face != nullptr ? face->text(text) : QString();
}

// What a screen reader gets: the label, not the value; repeated captions
// told apart by their region; hints as plain text; a swatch's colour.
TEST_P(EveryLanguage, AssistiveToolsGetLabelsRegionsPlainHintsAndColours) {
    QSet<QString> names;
    for (QWidget* widget : children<QWidget>()) {
        if (!qobject_cast<QCheckBox*>(widget) && !qobject_cast<QComboBox*>(widget) &&
            !qobject_cast<QPushButton*>(widget)) {
            continue;
        }
        const std::string object = widget->objectName().toStdString();
        const QString name = spoken(widget, QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << object;
        EXPECT_FALSE(names.contains(name)) << object << " " << name.toStdString();
        names.insert(name);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            EXPECT_NE(name, combo->currentText()) << object;
            EXPECT_EQ(spoken(combo, QAccessible::Value), combo->currentText()) << object;
            EXPECT_EQ(spoken(combo->lineEdit(), QAccessible::Name), name) << object;
        }
        const QString description = spoken(widget, QAccessible::Description);
        EXPECT_EQ(description.isEmpty(), widget->toolTip().isEmpty()) << object;
        EXPECT_FALSE(description.contains(QLatin1Char('<'))) << object;
    }

    struct Case {
        const char* object;
        const char* name;
    };
    const std::initializer_list<Case> english{
        Case{"minimap.alpha", "Opacity"},
        Case{"friendlyIcon.fontSize", "Allies: Font size"},
        Case{"vectorcrosshair.textFontSize", "Crosshair: Font size"},
        Case{"enemyIcon.nameLen2", "Enemies: Letters in names, after the separator"},
        Case{"self.showVisibilityCircle", "Detection circles of your ship"},
        Case{"colorBlind.friendlyColor", "Alternative colours: allies colour"},
        Case{"arcadecrosshair.image.file", "Standard arcade crosshair, or choose from file"},
        Case{"save", "Save"},
    };
    const std::initializer_list<Case> russian{
        Case{"minimap.alpha", "Прозрачность"},
        Case{"friendlyIcon.fontSize", "Союзники: Размер шрифта"},
        Case{"vectorcrosshair.textFontSize", "Прицел: Размер шрифта"},
        Case{"enemyIcon.nameLen2", "Противники: Символов в названии, после разделителя"},
        Case{"self.showVisibilityCircle", "Отображение кругов засвета для игрока"},
        Case{"vectorcrosshair.middleTicksCount", "Количество дополнительных рисок"},
        Case{"friendlyIcon.color", "Союзники: цвет союзников"},
        Case{"colorBlind.friendlyColor", "Альтернативная расцветка: цвет союзников"},
        Case{"deathLog.friendlyColor", "Сообщения об убийствах: цвет союзников"},
        Case{"enemyIcon.showName", "Противники: Названия кораблей"},
        Case{"arcadecrosshair.image.file", "Стандартный аркадный прицел, либо выбрать из файла"},
        Case{"minimap.showDead", "Трупы на миникарте"},
        Case{"save", "Сохранить"},
        Case{"friendlyIcon.color.swatch", "Союзники: цвет союзников"},
    };
    for (const Case& c : GetParam() == ui::Language::Russian ? russian : english) {
        QWidget* widget = window->findChild<QWidget*>(QString::fromUtf8(c.object));
        ASSERT_NE(widget, nullptr) << c.object;
        EXPECT_EQ(spoken(widget, QAccessible::Name).toStdString(), c.name) << c.object;
    }

    // The label beside a list is its label for assistive tools too.
    QAccessibleInterface* alpha = QAccessible::queryAccessibleInterface(list("minimap.alpha"));
    const auto labels = alpha->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), labelWithText(window.get(), "Прозрачность"));

    EXPECT_EQ(spoken(list("minimap.alpha"), QAccessible::Description),
              ui::tableText("Устанавливает прозрачность миникарты. Чем меньше тем прозрачней."));
    EXPECT_EQ(spoken(list("self.showVisibilityCircle"), QAccessible::Description)
                  .count(QLatin1Char('\n')),
              4);

    auto* swatch = window->findChild<QWidget*>(QStringLiteral("minimap.viewDirectionColor.swatch"));
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(spoken(swatch, QAccessible::Value), QStringLiteral("#FFFF00"));
}

} // namespace
} // namespace vyx::test
