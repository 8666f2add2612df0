// The real message boxes and file dialog, the file choice of the image rows
// and the "/ih" note.
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "bindings/image_row.hpp"
#include "tests/gui/gui_support.hpp"
#include "ui/about.hpp"

namespace vyx::test {
namespace {

// Operates the real Qt message boxes and file dialog the way a user would, then checks the code
// around them. The handler given to whenModal() is set up before the call that opens a box, looks
// at it, and has to close it so that the call can return. The rows that choose an image run in the
// editor window with a fake chooser and fake messages instead. The rules behind them, for the
// stored value and the starting folder, are plain functions tested with tables of cases, as is the
// recognition of the "/ih" argument.
TEST(MessageBoxes, ShowPlainTextWithTheAskedIcon) {
    ModalGuard guard;
    ui::QtMessageBoxes boxes;
    for (const auto& [icon, expected] :
         {std::pair{ui::MessageIcon::None, QMessageBox::NoIcon},
          std::pair{ui::MessageIcon::Error, QMessageBox::Critical}}) {
        bool seen = false;
        // A C++17 lambda can't capture a structured binding, so the value is copied into a capture
        // of its own.
        whenModal([&, expected = expected](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->icon(), expected);
            EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Ошибка"));
            // Characters that mean something in HTML must reach the user as typed. With automatic
            // format detection, Qt may take such a text for markup.
            EXPECT_EQ(box->text(), QStringLiteral("<vyxConfig.xml> & more"));
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        boxes.show(nullptr, icon, QString::fromUtf8("Ошибка"),
                   QStringLiteral("<vyxConfig.xml> & more"));
        EXPECT_TRUE(seen);
    }
}

// The box is run twice, once pressing OK and once the offered action, and offer() must return true
// for the action alone.
TEST(MessageBoxes, AnOfferSaysWhichButtonWasPressed) {
    ModalGuard guard;
    ui::QtMessageBoxes boxes;
    const QString action = QString::fromUtf8("Выбрать файл…");
    for (bool pressAction : {false, true}) {
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            // Enter must not trigger the offered action.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));
            // The action has no standard button to look up, so it is found by its text. Were it
            // missing, OK would be pressed and offer() would return false where true is expected,
            // which fails the test.
            QAbstractButton* chosen = box->button(QMessageBox::Ok);
            for (QAbstractButton* b : box->buttons()) {
                if (pressAction && b->text() == action) {
                    chosen = b;
                }
            }
            ASSERT_NE(chosen, nullptr);
            QTest::mouseClick(chosen, Qt::LeftButton);
        });
        EXPECT_EQ(boxes.offer(nullptr, QString::fromUtf8("Ошибка"), QStringLiteral("text"), action),
                  pressAction);
    }
}

TEST(MessageBoxes, TheCloseQuestionHasItsThreeAnswersAndEscapeCancels) {
    ModalGuard guard;
    ui::QtMessageBoxes boxes;
    const QString question = QString::fromUtf8("Сохранить изменения?");
    // Each answer by its button; Escape is «Отмена».
    const std::pair<QMessageBox::StandardButton, ui::SaveAnswer> cases[] = {
        {QMessageBox::Save, ui::SaveAnswer::Save},
        {QMessageBox::Discard, ui::SaveAnswer::Discard},
        {QMessageBox::Cancel, ui::SaveAnswer::Cancel},
        {QMessageBox::NoButton, ui::SaveAnswer::Cancel},
    };
    for (const auto& [button, answer] : cases) {
        // The binding is copied into the lambda here too, for the same reason as in the first
        // test.
        whenModal([&, button = button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), question);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            // The texts are set by the program and don't depend on a Qt translation being loaded.
            EXPECT_EQ(box->button(QMessageBox::Save)->text(), QString::fromUtf8("Сохранить"));
            EXPECT_EQ(box->button(QMessageBox::Discard)->text(), QString::fromUtf8("Не сохранять"));
            EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QString::fromUtf8("Отмена"));
            // Enter saves, so a key pressed in haste does not lose the changes.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
            if (button == QMessageBox::NoButton) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                QTest::mouseClick(box->button(button), Qt::LeftButton);
            }
        });
        EXPECT_EQ(boxes.askToSave(nullptr, QStringLiteral("VYX"), question), answer);
    }
}

TEST(FileChooser, ANameFilterNarrowsTheFilesShown) {
    ModalGuard guard;
    ui::QtFileChooser chooser;
    const QString filter = QStringLiteral("vyxConfig.xml (vyxConfig.xml)");
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->selectedNameFilter(), filter);
        EXPECT_EQ(dialog->nameFilters().size(), 2); // and all files
        dialog->reject();
    });
    // A rejected dialog gives an empty optional, which converts to false.
    EXPECT_FALSE(chooser.choose(nullptr, QStringLiteral("x"), QDir::tempPath(), filter));
}

// Hidden folders (.wine, .local/share/Steam) are shown and the places the
// search found are in the sidebar; on Windows the system's own dialog is asked
// for (the offscreen platform has none, so tests get Qt's there too).
TEST(FileChooser, ShowsHiddenFoldersAndThePlacesFound) {
    ModalGuard guard;
    QTemporaryDir dir;
    ui::QtFileChooser chooser;
    chooser.setPlaces({dir.path()});
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Qt's file dialog leaves hidden entries out unless this filter is added.
        EXPECT_TRUE(dialog->filter() & QDir::Hidden);
        EXPECT_TRUE(dialog->sidebarUrls().contains(QUrl::fromLocalFile(dir.path())));
#ifdef _WIN32
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontUseNativeDialog));
#else
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
#endif
        dialog->reject();
    });
    EXPECT_FALSE(chooser.choose(nullptr, QStringLiteral("x"), QDir::tempPath(), {}));
}

TEST(FileChooser, TakesAFileOrAFolderAsChosen) {
    ModalGuard guard;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    writeBytes(dir.filePath(QStringLiteral("fpscrosshair_oko.png")).toStdString(), "png");
    ui::QtFileChooser chooser;
    // The same dialog must accept a folder as well as a file, where an ordinary open dialog would
    // enter the folder instead of returning it.
    for (const QString& name : {QStringLiteral("fpscrosshair_oko.png"), QStringLiteral("sub")}) {
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Выберите файл"));
            EXPECT_EQ(QDir(dialog->directory()), QDir(dir.path()));
            auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameEdit, nullptr);
            // Typed into the dialog's own name field, found by the object name that Qt gives it.
            QTest::keyClicks(nameEdit, name);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            QPushButton* open = buttons->button(QDialogButtonBox::Open);
            ASSERT_NE(open, nullptr);
            // The dialog reads the folder in the background and enables the button only once it
            // accepts the typed name. Clicking at once could hit a disabled button, and the modal
            // dialog would then stay open.
            ASSERT_TRUE(QTest::qWaitFor([open] { return open->isEnabled(); }, 2000))
                << name.toStdString();
            QTest::mouseClick(open, Qt::LeftButton);
        });
        // The start folder is given with a trailing slash, as the image rows do.
        const std::optional<QString> chosen = chooser.choose(
            nullptr, QString::fromUtf8("Выберите файл"), dir.path() + QStringLiteral("/"), {});
        ASSERT_TRUE(chosen.has_value());
        // Both paths are cleaned first, so that a trailing or doubled separator makes no
        // difference.
        EXPECT_EQ(QDir::cleanPath(*chosen), QDir::cleanPath(dir.filePath(name)));
    }
    whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    // Cancelling is told apart from a choice by the absence of a value, not by an empty path.
    EXPECT_FALSE(chooser.choose(nullptr, QStringLiteral("x"), dir.path(), {}).has_value());
}

// What is kept is the part after the last "/", and a backslash counts as a separator only in a
// path without "/". So "C:\\Games\\gui\\flash\\images\\x.png" gives x.png, while "/mixed\\name"
// keeps its backslash. The folder the file came from does not matter: the result begins with
// "./images/" regardless.
TEST(ImageValue, KeepsTheNameAfterTheLastSeparator) {
    const char* const cases[][2] = {
        {"/home/u/game/gui/flash/images/fpscrosshair_oko.png", "./images/fpscrosshair_oko.png"},
        {"/tmp/other/sight.png", "./images/sight.png"},
        {"/tmp/a folder", "./images/a folder"},
        {"C:\\Games\\gui\\flash\\images\\x.png", "./images/x.png"},
        {"/mixed\\name", "./images/mixed\\name"}, // "/" present: "\" is part of the name
        {"plain", "./images/plain"},
    };
    for (const auto& [path, value] : cases) {
        EXPECT_EQ(ui::imageValue(QString::fromUtf8(path)), QString::fromUtf8(value)) << path;
    }
}

class ImageRowTest : public EditorTest {
protected:
    // Clicks the button beside the list of the setting, which is named after the setting with
    // ".file" added. The view is passed on as a plain C string and read up to its terminator, so
    // it has to come from a string literal.
    void choose(std::string_view setting) {
        auto* button = window->findChild<QPushButton*>(QString::fromUtf8(setting.data()) +
                                                       QStringLiteral(".file"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(ImageRowTest, AChosenFileBecomesItsImagesPath) {
    openReference();
    chooser.next = std::nullopt; // cancelled before the first pass
    choose("fpscrosshair.image");
    // ASSERT, because the elements are read by index right below.
    ASSERT_EQ(chooser.folders.size(), 1u);
    EXPECT_EQ(chooser.titles[0], QString::fromUtf8("Выберите файл"));
    // Before the first pass the program folder is not known yet.
    EXPECT_EQ(chooser.folders[0], QDir::toNativeSeparators(QStringLiteral("gui/flash/images/")));
    // Nothing is loaded before the first pass, and a cancelled choice must leave the list just as
    // empty.
    EXPECT_EQ(list("fpscrosshair.image")->currentText(), QString());

    pass();
    chooser.next = QStringLiteral("/opt/game/gui/flash/images/fpscrosshair_oko.png");
    choose("fpscrosshair.image");
    // No images by the program (the test's own) or near the file: the file's folder.
    EXPECT_EQ(chooser.folders[1], QDir::toNativeSeparators(dir.path() + QStringLiteral("/")));
    EXPECT_EQ(list("fpscrosshair.image")->currentText(),
              QStringLiteral("./images/fpscrosshair_oko.png"));
    // A folder, and one outside the game's images: it is taken without a message, and its last
    // part gives "./images/sights".
    chooser.next = QStringLiteral("/srv/sights");
    choose("arcadecrosshair.image");
    EXPECT_TRUE(messages.shown.empty());
    pass();
    pressSave();
    std::string expected = replaced(reference() + "\r\n", "image=\"vector\"",
                                    "image=\"./images/fpscrosshair_oko.png\"");
    expected = replaced(expected, "image=\"builtin\"", "image=\"./images/sights\"");
    // Up to the save the choices were only pending; here both must be in the file with nothing
    // else changed but the final line break.
    EXPECT_EQ(saved(), expected);
}

// The program's own gui/flash/images/ first; else the nearest one walking up
// from the edited file's folder, a few levels at most; else that folder.
TEST(ImageStartFolder, TheProgramsImagesElseTheNearestAboveTheFileElseItsFolder) {
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    // The tree has images in three places: by the program, in the game and in a mod folder inside
    // the game. The "bare" folder has none and plays a program without images, which forces the
    // search near the edited file.
    for (const char* folder : {"program/gui/flash/images", "bare", "game/gui/flash/images",
                               "game/res_mods/1.0/gui/flash/images", "game/a/b/c/d/e"}) {
        ASSERT_TRUE(QDir(root).mkpath(QString::fromUtf8(folder))) << folder;
    }
    struct Case {
        const char* program;
        const char* config;
        const char* expected;
    };
    // The steps are counted from the folder of the file. From game/a/b/c/d the way up is c, b, a,
    // game, so the images are found at the fourth step. From game/a/b/c/d/e it would take a fifth,
    // and the file's own folder is used instead.
    for (const Case& c : {
             Case{"program/", "game/vyxConfig.xml", "program/gui/flash/images/"},
             Case{"bare/", "game/vyxConfig.xml", "game/gui/flash/images/"},
             // A mod folder's own images come before the game's.
             Case{"bare/", "game/res_mods/1.0/gui/flash/vyxConfig.xml",
                  "game/res_mods/1.0/gui/flash/images/"},
             Case{"bare/", "game/a/b/c/d/vyxConfig.xml", "game/gui/flash/images/"}, // 4 up
             Case{"bare/", "game/a/b/c/d/e/vyxConfig.xml", "game/a/b/c/d/e/"},      // 5: too far
             Case{"bare/", "bare/vyxConfig.xml", "bare/"},
         }) {
        EXPECT_EQ(ui::imageStartFolder(root + QString::fromUtf8(c.program),
                                       root + QString::fromUtf8(c.config)),
                  root + QString::fromUtf8(c.expected))
            << c.config;
    }
}

TEST_F(ImageRowTest, ANameThatWouldBreakTheFileIsNotTaken) {
    openReference();
    pass();
    // An unescaped "&" is not allowed in an XML attribute, so a path with it can't go into the
    // file as it stands.
    chooser.next = QStringLiteral("/tmp/Tom & Jerry.png");
    choose("fpscrosshair.image");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].parent, window.get());
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Tom & Jerry.png")));
    // Both the list and the session must keep the old value, or the window would show something
    // that is not going to be saved.
    EXPECT_EQ(list("fpscrosshair.image")->currentText(), QStringLiteral("vector"));
    EXPECT_EQ(value("fpscrosshair.image"), "vector");
}

// The argument must match to the letter and stand first: other case, a trailing space or a second
// place do not count. Further arguments after it don't matter.
TEST(AboutNote, OnlyAnExactFirstArgumentAsksForIt) {
    struct Case {
        std::vector<const char*> argv;
        bool about;
    };
    for (const Case& c : {
             Case{{"vyx-editor", "/ih"}, true},
             Case{{"vyx-editor", "/ih", "more"}, true},
             Case{{"vyx-editor"}, false},
             Case{{"vyx-editor", "/IH"}, false},
             Case{{"vyx-editor", "/ih "}, false},
             Case{{"vyx-editor", "x", "/ih"}, false},
         }) {
        // Unlike the argv of main(), the vector has no null pointer at its end, so the count alone
        // has to limit what is read. The case with just the program name has no first argument to
        // look at.
        EXPECT_EQ(ui::isAboutArgument(static_cast<int>(c.argv.size()), c.argv.data()), c.about)
            << c.argv.size();
    }
    FakeMessages messages;
    ui::showAboutNote(messages);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The note is shown without any editor window to belong to.
    EXPECT_EQ(messages.shown[0].parent, nullptr);
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::None);
    EXPECT_EQ(messages.shown[0].caption, QString::fromUtf8("О программе"));
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("Сделано на C++ и Qt."));
}

} // namespace
} // namespace vyx::test
