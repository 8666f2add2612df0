// Finding a setting: Ctrl+F and F3 open the find field, every control whose
// name, region or hint holds the text is marked, Enter and F3 walk the marked
// controls in Tab order, Escape closes the field and takes the marks away.
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "tests/gui/gui_support.hpp"
#include "ui/control_table.hpp"
#include "ui/find_bar.hpp"

namespace vyx::test {

namespace {

class FindTest : public EditorTest {
protected:
    ui::FindBar* bar() const { return window->findChild<ui::FindBar*>(QStringLiteral("find")); }
    QLineEdit* field() const { return window->findChild<QLineEdit*>(QStringLiteral("find.field")); }
    QWidget* focused() const {
        QWidget* widget = QApplication::focusWidget();
        return widget != nullptr && qobject_cast<QComboBox*>(widget->parentWidget())
                   ? widget->parentWidget()
                   : widget;
    }
    void typeInField(const QString& text) {
        field()->selectAll();
        // Key by key, as a keyboard of any layout sends the letters.
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, field(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    bool marked(QWidget* widget) const {
        return widget->palette().color(QPalette::Window) ==
               ui::FindBar::markPalette(QPalette()).color(QPalette::Window);
    }
};

} // namespace

TEST_F(FindTest, MarksWalksInTabOrderAndEscapeTakesTheMarksAway) {
    openReference();
    pass();
    std::vector<QRect> places;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        places.push_back(w->geometry());
    }
    ASSERT_NE(bar(), nullptr);
    EXPECT_TRUE(bar()->isHidden());
    QWidget* start = window->control("minimap.alpha");
    start->setFocus();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar()->isVisible());
    EXPECT_TRUE(field()->hasFocus());
    // In free space: over no visible control of the table.
    for (const ui::ControlSpec& spec : ui::kControls) {
        EXPECT_FALSE(bar()->geometry().intersects(spec.rect)) << std::string_view(spec.setting);
    }

    // A word of five names and hints, in Tab order; a marked list's label
    // is marked with it.
    typeInField(QString::fromUtf8("СЕТК"));
    const std::vector<QWidget*> grids{
        window->findChild<QWidget*>(QStringLiteral("arcadecrosshair.image.file")),
        window->findChild<QWidget*>(QStringLiteral("fpscrosshair.image.file")),
        window->control("fpscrosshair.removeVertical"),
        window->control("vectorcrosshair.horLineColor"),
        window->control("vectorcrosshair.lineThickness"),
    };
    QWidget* grid = grids[2];
    QWidget* thickness = grids[4];
    EXPECT_EQ(bar()->matches(), grids);
    for (QWidget* w : grids) {
        EXPECT_TRUE(marked(w)) << w->objectName().toStdString();
    }
    EXPECT_FALSE(marked(window->control("minimap.alpha")));
    const auto labels = window->findChildren<QLabel*>();
    const auto label = std::find_if(labels.begin(), labels.end(),
                                    [&](QLabel* l) { return l->buddy() == thickness; });
    ASSERT_NE(label, labels.end());
    EXPECT_TRUE(marked(*label));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("find.count"))->text(),
              QString::fromUtf8("Найдено: 5"));
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_EQ(focused(), grids[0]);
    for (std::size_t step = 1; step <= grids.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        EXPECT_EQ(focused(), grids[step % grids.size()]) << step;
    }
    grid->setFocus();

    // A region's caption: every control of the crosshair region, none else.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    typeInField(QString::fromUtf8("прицел"));
    EXPECT_TRUE(marked(window->control("vectorcrosshair.tickSize")));
    EXPECT_TRUE(marked(window->control("vectorcrosshair.textColor")));
    EXPECT_FALSE(marked(window->control("minimap.showTarget")));
    // ё is е, both ways.
    typeInField(QString::fromUtf8("С САМОЛЁТОВ"));
    EXPECT_EQ(bar()->matches(), (std::vector<QWidget*>{window->control("self.showVisibilityCircle"),
                                                       window->control("self.airVisCircleColor")}));
    typeInField(QStringLiteral("xyz"));
    EXPECT_TRUE(bar()->matches().empty());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("find.count"))->text(),
              QString::fromUtf8("Не найдено"));

    typeInField(QString::fromUtf8("сетк"));
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_TRUE(bar()->isHidden());
    EXPECT_TRUE(bar()->matches().empty());
    EXPECT_FALSE(marked(grid));
    EXPECT_FALSE(marked(*label));
    EXPECT_EQ(focused(), grid); // back where it was
    // Nothing moved or changed size.
    std::vector<QRect> after;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        after.push_back(w->geometry());
    }
    EXPECT_EQ(after, places);

    // F3 opens it again on the same text; Escape from a control closes it too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(focused(), grids[3]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(bar()->isHidden());
    EXPECT_FALSE(marked(grid));
    EXPECT_EQ(saved(), reference()); // finding changes no setting
}

TEST_F(FindTest, MarksStayReadableUnderADarkDesktopPalette) {
    const QPalette desktop = QApplication::palette();
    QPalette dark(QColor(40, 40, 40), QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(90, 90, 90));
    QApplication::setPalette(dark);
    openReference();
    pass();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    typeInField(QString::fromUtf8("шрифт"));
    ASSERT_FALSE(bar()->matches().empty());
    for (QWidget* w : bar()->matches()) {
        const QPalette p = w->palette();
        EXPECT_GE(contrast(p.color(QPalette::Window), p.color(QPalette::WindowText)), 4.5);
        EXPECT_GE(contrast(p.color(QPalette::Base), p.color(QPalette::Text)), 4.5);
        EXPECT_GE(contrast(p.color(QPalette::Button), p.color(QPalette::ButtonText)), 4.5);
        // The light palette's own highlight, not the desktop's.
        EXPECT_NE(p.color(QPalette::Window), QColor(90, 90, 90));
        // And it stands out from the grey window around it.
        EXPECT_GE(p.color(QPalette::Window).hsvSaturation(), 200);
    }
    QApplication::setPalette(desktop);
}

} // namespace vyx::test
