// The pending-changes line beside «Сохранить» and its dialog: the changed
// settings, the diff of what Save writes, and the way back to the file as it
// was before the last save.
#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>

#include "core/backups.hpp"
#include "core/diff.hpp"
#include "core/settings.hpp"
#include "core/settings_text.hpp"
#include "tests/gui/gui_support.hpp"
#include "ui/changes.hpp"

namespace vyx::test {

namespace {

// Drives the editor window through its own widgets and checks three things against each other: the
// text of the changes line, what the modal dialog shows, and the bytes of the settings file. A
// test opens the reference file, runs pass(), makes changes with pick() or click() or directly on
// the session, and then reads the results. Changes that reach the file or the session from outside
// the widgets are followed by another pass() before the window is checked. The dialog lives only
// while inDialog() runs, so what it shows is checked in the callback and its effects on the file
// afterwards.
class ChangesTest : public EditorTest {
protected:
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // A missing label is recorded as a failure and read as an empty string, so the test goes on
    // instead of crashing.
    QString line() const {
        auto* label = window->findChild<QLabel*>(QStringLiteral("changes.line"));
        EXPECT_NE(label, nullptr);
        return label != nullptr ? label->text() : QString();
    }
    // Opens the dialog with its button and runs `act` on it while it is shown.
    void inDialog(const std::function<void(QDialog*)>& act) {
        // The handler below holds this flag and `act` by reference, so it has to run before this
        // function returns.
        bool seen = false;
        // Set up before the click: the dialog is modal, and the test has no turn of its own
        // between its opening and its closing.
        whenModal([&](QWidget* modal) {
            seen = true;
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            act(dialog);
            // `act` may have closed the dialog itself, with Escape or one of its buttons. If it
            // did not, or if an ASSERT made it return early, the dialog is closed here so that the
            // click can return.
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("changes.show")),
                          Qt::LeftButton);
        // Without this a dialog that never opened would pass, since the expectations in `act`
        // would simply not run.
        EXPECT_TRUE(seen);
    }
    // The result of findSetting() is dereferenced unchecked, so the key must be that of an
    // existing setting.
    static QString label(std::string_view key) { return ui::settingLabel(*findSetting(key)); }

    // Declared before the store: members are initialised in order, and the path of the store is
    // built from this folder.
    QTemporaryDir state;
    BackupStore backups{state.filePath(QStringLiteral("backups")).toStdString()};
};

} // namespace

// The number is that of settings differing from the file, not of edits made. Three edits are made
// here, and the count goes 1, 2, 1.
TEST_F(ChangesTest, TheLineCountsChangesUntilTheyAreSaved) {
    openReference();
    EXPECT_EQ(line(), QString::fromUtf8("Изменений нет"));
    // Two passes over an untouched file must not count anything as changed.
    pass();
    pass();
    EXPECT_EQ(line(), QString::fromUtf8("Изменений нет"));
    // Said at once after each change, before the next pass.
    pick("friendlyIcon.fontSize", QStringLiteral("14"));
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 1"));
    click("minimap.showDead");
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 2"));
    pass();
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 2"));
    // Taking a change back is no change.
    click("minimap.showDead");
    // The box has been clicked twice and holds the file's value again, so only the font size still
    // counts.
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 1"));
    pressSave();
    EXPECT_EQ(line(), QString::fromUtf8("Изменений нет"));
    // Looks into the file too, since the line alone could be reset without anything having been
    // written.
    EXPECT_NE(saved().find("fontSize=\"14\""), std::string::npos);
}

// A change is dropped by element, not by attribute. The outside edit touches alpha of the minimap,
// yet the pending showDead goes as well because it belongs to the same element, while the font
// size of friendlyIcon stays pending.
TEST_F(ChangesTest, APassThatDropsAChangeNamesItUntilTheNextChange) {
    openReference();
    pass();
    click("minimap.showDead");
    pick("friendlyIcon.fontSize", QStringLiteral("14"));
    // Runs with both changes pending and the file still untouched, so that the next pass is the
    // one that meets the outside edit.
    pass();
    // Another program edits the minimap element.
    writeBytes(path, replaced(reference(), "alpha=\"0.9\"", "alpha=\"0.5\""));
    pass();
    const QString dropped = line();
    EXPECT_TRUE(dropped.startsWith(QString::fromUtf8("Другая программа изменила файл")))
        << dropped.toStdString();
    EXPECT_TRUE(dropped.contains(QString::fromUtf8("«") + label("minimap.showDead") +
                                 QString::fromUtf8("»")))
        << dropped.toStdString();
    EXPECT_FALSE(dropped.contains(label("friendlyIcon.fontSize")));
    // One message carries both parts: first what was dropped, then the count of what is left, here
    // the font size.
    EXPECT_TRUE(dropped.endsWith(QString::fromUtf8("Не сохранено изменений: 1")));
    // The box falls back to the value in the file.
    EXPECT_TRUE(box("minimap.showDead")->isChecked() == false);
    pass();
    // A pass that finds nothing new must leave the message alone, or the user could miss it. It
    // takes an edit to replace it, and the count is then 2: the font size and nameLen1.
    EXPECT_EQ(line(), dropped);
    pick("friendlyIcon.nameLen1", QStringLiteral("3"));
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 2"));
}

TEST_F(ChangesTest, TheDialogListsTheChangesAndTheDiffOfWhatSaveWrites) {
    openReference();
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("14"));
    pass();
    std::string diff;
    // Taken from the same session, with the same change pending, just before the dialog opens. The
    // dialog must show this text as converted by diffForDisplay().
    ASSERT_TRUE(saveDiff(*session, "после сохранения", diff).ok());
    inDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Что изменится при сохранении"));
        EXPECT_TRUE(dialog->isModal());
        auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("changes.list"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rowCount(), 1);
        EXPECT_EQ(list->item(0, 0)->text(), label("friendlyIcon.fontSize"));
        // Column 1 holds the value in the file and column 2 the pending one.
        EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("10"));
        EXPECT_EQ(list->item(0, 2)->text(), QStringLiteral("14"));
        auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("changes.diff"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->toPlainText(), ui::diffForDisplay(diff));
        EXPECT_TRUE(text->toPlainText().contains(
            QString::fromUtf8("+\t\t<friendlyIcon showName=\"true\" fontSize=\"14\"")));
        // The end of a line is made visible as a sign before the line break, so that a change in
        // line ends alone can be seen in the diff.
        EXPECT_TRUE(text->toPlainText().contains(QString::fromUtf8("\"/>↵\n")));
        // Escape closes it.
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Already closed here, so the reject() in inDialog() is skipped and can't hide an Escape
        // that does nothing.
        EXPECT_FALSE(dialog->isVisible());
    });
    // So does its button; without changes it says so.
    writeBytes(path, reference() + "\r\n");
    pass();
    // Back to the file's 10, so no setting is pending. Save also ends the reference text with a
    // line break, which would be a difference of its own; the file written above already has it,
    // and so the diff is empty.
    pick("friendlyIcon.fontSize", QStringLiteral("10"));
    inDialog([&](QDialog* dialog) {
        EXPECT_EQ(dialog->findChild<QTableWidget*>(QStringLiteral("changes.list"))->rowCount(), 0);
        EXPECT_EQ(dialog->findChild<QPlainTextEdit*>(QStringLiteral("changes.diff"))->toPlainText(),
                  QString::fromUtf8("Сохранение не изменит файл."));
        // This test never calls setBackups(), so there is no earlier file to go back to.
        EXPECT_FALSE(
            dialog->findChild<QPushButton*>(QStringLiteral("changes.restore"))->isEnabled());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("changes.close")),
                          Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    // Opening the dialog and closing it writes nothing.
    EXPECT_EQ(saved(), reference() + "\r\n");
}

TEST_F(ChangesTest, TheFileIsPutBackFromTheDialogAfterAConfirmation) {
    openReference();
    // Has to come before the save, because it is the save that puts the reference file into the
    // store. The session gets a pointer, and the store belongs to the fixture.
    session->setBackups(&backups);
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("14"));
    pass();
    // Goes through the session and not the button, so a pass() follows before the dialog is
    // opened.
    ASSERT_TRUE(session->save().ok()); // a save the user now wants to take back
    const std::string changed = saved();
    pass();
    // Shared by both answers, so that the two runs differ only in what the user replies to the
    // question.
    const auto restoreIn = [](QDialog* dialog) {
        auto* restore = dialog->findChild<QPushButton*>(QStringLiteral("changes.restore"));
        ASSERT_NE(restore, nullptr);
        EXPECT_TRUE(restore->isEnabled());
        QTest::mouseClick(restore, Qt::LeftButton);
    };
    // «Нет»: nothing happens.
    messages.answers = {false};
    inDialog(restoreIn);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The question names its confirming button; the fake message box records it and replies with
    // the next of `answers`.
    EXPECT_EQ(messages.shown[0].action, QString::fromUtf8("Да"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QString::fromUtf8("Вернуть файл vyxConfig.xml")));
    // The file still holds the saved 14, not the reference.
    EXPECT_EQ(saved(), changed);
    // «Да»: the file before the save is back, and the window shows it.
    messages.answers = {true};
    inDialog([&](QDialog* dialog) {
        restoreIn(dialog);
        // After «Да» the dialog closes by itself, before inDialog() would do it.
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(saved(), reference());
    // The list must follow the restored file without a further pass() in the test: 14 goes back to
    // 10.
    EXPECT_EQ(list("friendlyIcon.fontSize")->currentText(), QStringLiteral("10"));
    EXPECT_EQ(line(), QString::fromUtf8("Изменений нет"));
    // What the restore replaced is kept too.
    ASSERT_EQ(backups.list(path).size(), 2u);
    // Two copies by now: the save kept the reference file, and the restore kept the file with 14
    // that it replaced. The newest comes first, so front() is the one from the restore, and the
    // restore can itself be taken back.
    EXPECT_EQ(readBytes(backups.list(path).front().file), changed);
}

TEST_F(ChangesTest, ASaveWhoseBackupFailsSaysWhyAndWritesNothing) {
    openReference();
    // A file where the backup folder would be.
    writeBytes(state.filePath(QStringLiteral("blocked")).toStdString(), "");
    // No folder can be created below a regular file, whatever rights the user has, so the backup
    // fails on each machine the test runs on.
    const BackupStore blocked(state.filePath(QStringLiteral("blocked/backups")).toStdString());
    session->setBackups(&blocked);
    pass();
    pick("friendlyIcon.fontSize", QStringLiteral("14"));
    pressSave();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8("резервных копий")))
        << messages.shown[0].text.toStdString();
    // The backup is made before the file is written, so when it fails the settings file is left as
    // it was.
    EXPECT_EQ(saved(), reference());
    // The failed save must not leave the window in its saving state, and the change stays pending,
    // so the user can try again.
    EXPECT_FALSE(window->saving());
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 1"));
}

TEST_F(ChangesTest, TheDialogShowsValuesAsTheWindowDoesBesideTheFilesText) {
    openReference();
    pass();
    pick("minimap.alpha", QStringLiteral("70"));
    click("minimap.showDead");
    // Set on the session, not through a widget; true means that the value was accepted.
    ASSERT_TRUE(session->setValue(settingId("minimap.viewDirectionColor"), "0x3366cc"));
    pass();
    inDialog([&](QDialog* dialog) {
        auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("changes.list"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rowCount(), 3);
        // The rows don't follow the order of the edits: the colour was set last and comes second.
        // Each value reads as in the window, with the file's text in brackets, so 0.9 becomes "90
        // % (0.9)". The colour has one form only and gets no brackets.
        const QString rows[][3] = {
            {label("minimap.alpha"), QString::fromUtf8("90 % (0.9)"),
             QString::fromUtf8("70 % (0.7)")},
            {label("minimap.viewDirectionColor"), QStringLiteral("0xffff00"),
             QStringLiteral("0x3366cc")},
            {label("minimap.showDead"), QString::fromUtf8("выключено (false)"),
             QString::fromUtf8("включено (true)")},
        };
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Row and column are printed side by side on a failure: "12" is row 1, column 2.
                EXPECT_EQ(list->item(row, column)->text(), rows[row][column]) << row << column;
            }
        }
        // A colour with its swatch.
        const auto swatch = [&](int column) {
            // The middle of a 14 by 14 icon, away from the edges, where a frame or smoothing could
            // alter the colour.
            return list->item(1, column)->icon().pixmap(14, 14).toImage().pixelColor(7, 7);
        };
        EXPECT_EQ(swatch(1), QColor(0xff, 0xff, 0x00));
        EXPECT_EQ(swatch(2), QColor(0x33, 0x66, 0xcc));
        // A value that is not a colour must not get a swatch.
        EXPECT_TRUE(list->item(0, 1)->icon().isNull());
    });
    // No value at all means that the attribute is absent from the file, which is told in words
    // instead of an empty cell.
    EXPECT_EQ(ui::shownValue(settingId("minimap.alpha"), std::nullopt),
              QString::fromUtf8("нет в файле"));
    // The window shows this number just as the file has it, so it is not repeated in brackets.
    EXPECT_EQ(ui::shownValue(settingId("friendlyIcon.fontSize"), "12"), QStringLiteral("12"));
}

TEST_F(ChangesTest, TheDiffMarksTheChangedWordsAndScrollsToTheFirst) {
    openReference();
    pass();
    // The attribute near the end of the longest line.
    ASSERT_TRUE(session->setValue(settingId("enemyIcon.targetDirectionColor"), "0x123456"));
    pass();
    inDialog([&](QDialog* dialog) {
        auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("changes.diff"));
        ASSERT_NE(text, nullptr);
        const QString shown = text->toPlainText();
        const std::vector<ui::DiffSpan> spans = ui::changedSpans(shown);
        // One changed attribute gives one span on the removed line and one on the added line. The
        // whole value is marked, although both values begin with "0x".
        ASSERT_EQ(spans.size(), 2u);
        EXPECT_EQ(shown.mid(spans[0].start, spans[0].length), QStringLiteral("0xAAAAAA"));
        EXPECT_FALSE(spans[0].added);
        EXPECT_EQ(shown.mid(spans[1].start, spans[1].length), QStringLiteral("0x123456"));
        EXPECT_TRUE(spans[1].added);
        // Marked darker than the rest of their line.
        const auto background = [&](int position) {
            const QTextBlock block = text->document()->findBlock(position);
            for (const QTextLayout::FormatRange& r : block.textFormats()) {
                const int at = position - block.position();
                if (at >= r.start && at < r.start + r.length) {
                    return r.format.background().color();
                }
            }
            return QColor();
        };
        const QColor word = background(spans[1].start);
        // Two characters back is the equals sign before the opening quote: the same line, but
        // outside the marked word.
        const QColor line = background(spans[1].start - 2);
        EXPECT_TRUE(word.isValid() && line.isValid());
        EXPECT_LT(word.lightness(), line.lightness());
        EXPECT_EQ(background(spans[0].start - 2).red(), 255); // a removed line is reddish
        // The first change is in view, the view scrolled to the right for it.
        EXPECT_GT(text->horizontalScrollBar()->value(), 0);
        // cursorRect() and the rectangle of the viewport use the same coordinates, so they can be
        // compared directly. The text cursor has to be inside the visible part.
        EXPECT_TRUE(text->viewport()->rect().contains(text->cursorRect().center()));
    });
    // Two changes on one line are two spans a side; a word that moved
    // within the line is marked, the rest kept.
    const QString twoChanges = QStringLiteral("--- a\n+++ b\n@@ -1 +1 @@\n-x a=\"1\" b=\"2\" c\n"
                                              "+x a=\"3\" b=\"4\" c\n");
    // Each entry is the side, 0 for removed and 1 for added, followed by the marked text: "13" is
    // the word 3 on the added line.
    QStringList marked;
    for (const ui::DiffSpan& span : ui::changedSpans(twoChanges)) {
        marked << QString::number(span.added) + twoChanges.mid(span.start, span.length);
    }
    // Spans come in the order of the text, so both of the removed line precede those of the added
    // one. The equal parts between the two values keep them from running together into one span.
    EXPECT_EQ(marked, (QStringList{u"01"_qs, u"02"_qs, u"13"_qs, u"14"_qs}));
    const QString moved = QStringLiteral("-a b c d\n+a c d b x\n");
    marked.clear();
    for (const ui::DiffSpan& span : ui::changedSpans(moved)) {
        marked << QString::number(span.added) + moved.mid(span.start, span.length);
    }
    // The words a, c and d stand in the same order on both lines and are kept. What is left is "b
    // " on the removed side and " b x" on the added side. Spaces count as text of their own, and
    // neighbouring marked pieces are joined into one span.
    EXPECT_EQ(marked, (QStringList{u"0b "_qs, u"1 b x"_qs}));
    // The two header lines begin with - and + as well, but must not be taken for a changed pair.
    EXPECT_TRUE(ui::changedSpans(QStringLiteral("--- a\n+++ b\n")).empty());
}

TEST_F(ChangesTest, CtrlDOpensTheDialogInAnyLayoutAndEveryDescriptionIsPlainText) {
    openReference();
    pass();
    auto* show = window->findChild<QPushButton*>(QStringLiteral("changes.show"));
    ASSERT_NE(show, nullptr);
    // The button must be reachable with Tab as well as by a click.
    EXPECT_EQ(show->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(show->toolTip().contains(QStringLiteral("Ctrl+D")));
    // Qt gives a widget's tooltip as its accessible description if it has none of its own. A
    // tooltip written as rich text would then be read aloud with its tags, so no description may
    // contain "<".
    const auto plain = [](QWidget* top) {
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        // findChildren() leaves out the widget it is called on.
        widgets << top;
        for (QWidget* w : widgets) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            const QString description =
                a != nullptr ? a->text(QAccessible::Description) : QString();
            EXPECT_FALSE(description.contains(QLatin1Char('<'))) << description.toStdString();
        }
    };
    pick("friendlyIcon.fontSize", QStringLiteral("14")); // the line's hint names the count
    plain(window.get());
    bool seen = false;
    whenModal([&](QWidget* modal) {
        // The name shows that the shortcut opened this dialog and not some other modal window.
        seen = modal->objectName() == QStringLiteral("changesDialog");
        plain(modal);
        static_cast<QDialog*>(modal)->reject();
    });
    // Sent to the window and not to the button, so the shortcut is tested apart from the button's
    // own key handling.
    QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(seen);
}

TEST_F(ChangesTest, ExportWritesTheWindowsValuesAndImportMakesPendingChanges) {
    openReference();
    pass();
    pick("minimap.alpha", QStringLiteral("70"));
    const QString exported = dir.filePath(QStringLiteral("mine.vyx.txt"));
    chooser.next = exported;
    inDialog([&](QDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("changes.export")),
                          Qt::LeftButton);
    });
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(chooser.filters.size(), 1u);
    EXPECT_TRUE(chooser.filters[0].contains(QStringLiteral("*.vyx.txt")));
    // For an export the start path given to the chooser ends in a suggested file name.
    EXPECT_TRUE(chooser.folders[0].endsWith(QStringLiteral(".vyx.txt")));
    const std::string bytes = readBytes(exported.toStdString());
    // The export holds the window's values, pending ones included: alpha is 0.7 here while the
    // file still says 0.9.
    EXPECT_EQ(bytes, settingsText(*session));
    EXPECT_NE(bytes.find("\nminimap.alpha=0.7\n"), std::string::npos);
    EXPECT_EQ(saved(), reference()); // exporting saves nothing
    // Never over the settings file itself.
    chooser.next = QString::fromStdString(path);
    inDialog([&](QDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("changes.export")),
                          Qt::LeftButton);
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8("поверх самого файла")));
    // The refusal comes before anything is written.
    EXPECT_EQ(saved(), reference());
    messages.shown.clear();

    // Onto a fresh window: the lines become pending changes, in the dialog,
    // and only Save writes them.
    window.reset();
    // The first window still had alpha pending. Starting afresh makes the two changes counted
    // below come from the import alone.
    openReference();
    pass();
    const QString mine = dir.filePath(QStringLiteral("in.vyx.txt"));
    // The first line is a comment, and the two settings end in different line breaks. The 0.7 must
    // come out without the \r before its line break.
    writeBytes(mine.toStdString(), "# shared\nminimap.alpha=0.7\r\nfriendlyIcon.fontSize=14\n");
    chooser.next = mine;
    inDialog([&](QDialog* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("changes.import")),
                          Qt::LeftButton);
        auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("changes.list"));
        // The dialog stays open after the import, and its list and its diff must both be filled
        // anew in place.
        ASSERT_EQ(list->rowCount(), 2);
        EXPECT_EQ(list->item(0, 2)->text(), QString::fromUtf8("70 % (0.7)"));
        EXPECT_EQ(list->item(1, 2)->text(), QStringLiteral("14"));
        EXPECT_TRUE(dialog->findChild<QPlainTextEdit*>(QStringLiteral("changes.diff"))
                        ->toPlainText()
                        .contains(QStringLiteral("+\t\t<minimap moveNumbers")));
    });
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(line(), QString::fromUtf8("Не сохранено изменений: 2"));
    EXPECT_EQ(list("minimap.alpha")->currentText(), QStringLiteral("70"));
    EXPECT_EQ(saved(), reference());
    pressSave();
    // Compares the whole file, so a byte changed anywhere else would show. Besides the two values,
    // Save adds the final line break.
    EXPECT_EQ(saved(), replaced(replaced(reference(), "alpha=\"0.9\"", "alpha=\"0.7\""),
                                "fontSize=\"10\"", "fontSize=\"14\"") +
                           "\r\n");
}

TEST_F(ChangesTest, ABadLineInAnImportIsNamedAndChangesNothing) {
    openReference();
    pass();
    const QString mine = dir.filePath(QStringLiteral("in.vyx.txt"));
    const std::pair<std::string_view, const char*> cases[] = {
        {"minimap.alpha=0.7\nfriendlyIcon.fontSize 14\n", "Строка 2 файла in.vyx.txt"},
        {"\n\nminimap.size=1\n", "Строка 3 файла in.vyx.txt: настройки «minimap.size» нет"},
        {"minimap.alpha=<0.7>\n", "Строка 1 файла in.vyx.txt: значение «minimap.alpha»"},
        {"# nothing\n", "нет строк"},
    };
    for (const auto& [text, said] : cases) {
        writeBytes(mine.toStdString(), text);
        chooser.next = mine;
        // Emptied for each case, so that the count of one below belongs to this import.
        messages.shown.clear();
        inDialog([&](QDialog* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("changes.import")),
                              Qt::LeftButton);
        });
        ASSERT_EQ(messages.shown.size(), 1u) << text;
        EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(said)))
            << messages.shown[0].text.toStdString();
        EXPECT_EQ(session->pendingCount(), 0u) << text;
    }
}

} // namespace vyx::test
