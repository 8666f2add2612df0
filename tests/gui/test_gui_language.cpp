// The English window: every text the window, its menus, dialogs and
// messages show is English. Values (list items and edit fields) and the
// file's own lines stay as the file has them, so they are not looked at.
#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <cerrno>

#include "tests/gui/gui_support.hpp"
#include "ui/language.hpp"
#include "ui/messages.hpp"

namespace vyx::test {
namespace {

// Switches the editor to English, drives its window, menu and dialogs, and fails on any Cyrillic
// letter found in a text that should have been translated. The tests pass a widget to russianIn,
// which sweeps it and its descendants with hasCyrillic and returns the offending texts, so
// comparing with an empty list prints each leak and its place. The language set through
// ui::useLanguage outlives a test, so it has to be chosen before the window is built and put back
// to Russian afterwards. The last test calls the message functions directly and needs no window.
bool hasCyrillic(const QString& text) {
    // Matches by code point, so a Cyrillic "С" (U+0421) is caught although it looks like the Latin
    // "C" (U+0043).
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// The Russian texts `top` and every widget in it show, each with where.
QStringList russianIn(QWidget* top) {
    QStringList found;
    // An entry reads object name, kind of text, then the text, as in "find.field placeholder:
    // ...".
    const auto look = [&found](const QObject* at, const char* what, const QString& text) {
        if (hasCyrillic(text)) {
            found << at->objectName() + QLatin1Char(' ') + QLatin1String(what) +
                         QStringLiteral(": ") + text;
        }
    };
    // Column captions are model data, not widgets of their own, so the child walk alone would miss
    // them.
    const auto header = [&](const QObject* at, const QAbstractItemModel* model) {
        for (int c = 0; c < model->columnCount(); ++c) {
            look(at, "header", model->headerData(c, Qt::Horizontal).toString());
        }
    };
    // findChildren goes down through all levels but leaves out `top` itself, hence the prepend.
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* w : widgets) {
        look(w, "title", w->windowTitle());
        look(w, "tip", w->toolTip());
        look(w, "name", w->accessibleName());
        look(w, "description", w->accessibleDescription());
        // This is what covers a QMenu: its entries are actions of the menu, not child widgets.
        for (const QAction* action : w->actions()) {
            look(w, "action", action->text());
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            look(w, "text", button->text());
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            look(w, "text", label->text());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // Only the placeholder is the editor's own wording; the text typed in the field is a
            // value.
            look(w, "placeholder", edit->placeholderText());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            look(w, "title", group->title());
        } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
            header(w, table->model());
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    // item() is null for a cell that was never filled; the empty string in its
                    // place holds no Cyrillic and passes.
                    look(w, "cell", table->item(r, c) ? table->item(r, c)->text() : QString());
                }
            }
        } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
            // Only the captions are checked here; the rows of a tree are not looked at.
            header(w, tree->model());
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int r = 0; r < list->count(); ++r) {
                look(w, "item", list->item(r)->text());
            }
        }
    }
    return found;
}

class EnglishTest : public EditorTest {
protected:
    void SetUp() override { ASSERT_TRUE(ui::useLanguage(ui::Language::English)); }
    // Runs even after a failed ASSERT in the test body, so later tests in the same process get
    // Russian back.
    void TearDown() override { ui::useLanguage(ui::Language::Russian); }
};

TEST_F(EnglishTest, TheWindowItsMenusAndTheFindFieldSpeakEnglish) {
    openReference();
    pass();
    pick("minimap.alpha", QStringLiteral("50")); // the pending-changes line counts it
    EXPECT_EQ(russianIn(window.get()), QStringList());
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("VYX mod editor  v")));

    inMenu([&] { rightClick(box("minimap.showDead")); },
           [](QMenu* menu) { EXPECT_EQ(russianIn(menu), QStringList()); });

    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    auto* field = window->findChild<QLineEdit*>(QStringLiteral("find.field"));
    ASSERT_NE(field, nullptr);
    // Typing starts a search, so the second sweep also sees what the find bar says about its
    // result.
    QTest::keyClicks(field, QStringLiteral("zzz"));
    EXPECT_EQ(russianIn(window.get()), QStringList());
}

TEST_F(EnglishTest, TheReviewAndColourDialogsSpeakEnglish) {
    openReference();
    pass();
    click("minimap.showDead");
    pick("minimap.alpha", QStringLiteral("50"));
    // The checks inside the callback count only if it runs; without this flag a dialog that never
    // opened would pass unnoticed.
    bool seen = false;
    // Set up before the click, because the dialog is handled and closed while the click is still
    // being delivered.
    whenModal([&](QWidget* dialog) {
        seen = true;
        EXPECT_EQ(russianIn(dialog), QStringList());
        // The diff is the file's own text; its caption is English.
        EXPECT_FALSE(dialog->findChildren<QPlainTextEdit*>().isEmpty());
        dialog->close();
    });
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("changes.show")),
                      Qt::LeftButton);
    EXPECT_TRUE(seen);

    // Still true from the first dialog, so it must be cleared for the second check to mean
    // anything.
    seen = false;
    whenModal([&](QWidget* dialog) {
        seen = true;
        EXPECT_EQ(russianIn(dialog), QStringList());
        dialog->close();
    });
    QTest::mouseClick(window->control("minimap.targetColor"), Qt::LeftButton);
    EXPECT_TRUE(seen);
}

TEST_F(EnglishTest, TheMissingFileBoxAndTheCloseQuestionSpeakEnglish) {
    open(std::nullopt);
    // Must be in place before refresh(), whose pass finds no file and brings up the box; reject()
    // then ends it.
    whenMissingBox([](ui::MissingFileBox& box) {
        EXPECT_EQ(russianIn(&box), QStringList());
        box.reject();
    });
    window->refresh();

    openReference();
    pass();
    // An unsaved change is needed, or closing would have nothing to ask about.
    pick("minimap.alpha", QStringLiteral("50"));
    window->close(); // asked, and cancelled by the fake
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text,
              QStringLiteral("Save the changes to the file vyxConfig.xml before closing?"));
}

// The system errors the failure texts tell apart.
constexpr int kSystemErrors[] = {
    0,      EACCES, ENOSPC, EROFS, EIO, EPERM, ELOOP,
#ifdef EDQUOT
    EDQUOT,
#endif
};

TEST(EnglishMessages, EveryReasonAFileOperationFailsIsEnglish) {
    ASSERT_TRUE(ui::useLanguage(ui::Language::English));
    // Counts through int because a scoped enum has no ++. The range relies on Missing being the
    // first enumerator and NoBackup the last; one placed outside them would go untested.
    for (int e = static_cast<int>(FileError::Missing); e <= static_cast<int>(FileError::NoBackup);
         ++e) {
        for (const int sysError : kSystemErrors) {
            // Every combination is tried, whether or not it arises in use: with 7 system errors, 3
            // causes and 3 texts that makes 63 texts for each FileError, or 72 where EDQUOT
            // exists.
            for (const FileCause cause :
                 {FileCause::Unknown, FileCause::ReadOnlyAttribute, FileCause::HeldFromReading}) {
                FileStatus status{static_cast<FileError>(e), sysError, "open", "/state", cause};
                for (const QString& text :
                     {ui::saveFailureText(status), ui::passFailureText(status),
                      ui::restoreFailureText(status)}) {
                    EXPECT_FALSE(hasCyrillic(text))
                        << e << " " << sysError << " " << text.toStdString();
                }
            }
        }
    }
    for (const QString& text : {ui::errorCaption(), ui::missingFileText(), ui::notRegularFileText(),
                                ui::chooseFileButton(), ui::chooseFileTitle(), ui::searchingText(),
                                ui::foundFilesText(), ui::openFileButton()}) {
        EXPECT_FALSE(hasCyrillic(text)) << text.toStdString();
    }
    // There is no fixture here to restore the language. The checks above are EXPECTs, which do not
    // leave the test on failure, so this line is still reached.
    ui::useLanguage(ui::Language::Russian);
}

} // namespace
} // namespace vyx::test
